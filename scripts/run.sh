#!/usr/bin/env bash
# Installs what is missing, builds the two programs and starts the launcher
# in build/run/bin, where the editor lies beside it and the folder for car
# files exists.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build/release -j "$(nproc)" --target hubdeck pixwork carpng
cmake --install build/release --prefix build/run > /dev/null
mkdir -p build/run/bin/tarmaq
cd build/run/bin
exec ./hubdeck
