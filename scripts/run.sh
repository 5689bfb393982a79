#!/usr/bin/env bash
# Installs what is missing, builds the programs and starts the launcher in
# the folder this was started from: drawings go to its folder tarmaq (made
# when missing), screenshots to the folder itself. The launcher finds the
# editor beside it in build/run/bin.
set -euo pipefail
here=$PWD
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build/release -j "$(nproc)" --target hubdeck pixwork carpng desktop_files
cmake --install build/release --prefix build/run > /dev/null
cd "$here"
mkdir -p tarmaq
exec "$root/build/run/bin/hubdeck"
