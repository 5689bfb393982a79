#!/usr/bin/env bash
# Installs what is missing, builds, and starts the launcher in build/run,
# where the editor lies beside it and the folder for car files exists.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build/release -j "$(nproc)"
cmake --install build/release --prefix build/run > /dev/null
mkdir -p build/run/bin/tarmaq
cd build/run/bin
if [ -x ./hubdeck ]; then exec ./hubdeck; fi
if [ -x ./pixwork ]; then exec ./pixwork; fi
echo "Neither hubdeck nor pixwork is built yet." >&2
exit 1
