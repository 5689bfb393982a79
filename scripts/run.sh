#!/usr/bin/env bash
# Installs what the programs need, builds them and starts the launcher in
# the folder this was started from: drawings go to its folder tarmaq (made
# when missing), screenshots to the folder itself. The launcher finds the
# editor beside it in build/run/bin. Says nothing when nothing changed.
set -euo pipefail
here=$PWD
cd "$(dirname "$0")/.."
root=$PWD
# The programs open a window: without a display nothing is built for them.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run.sh: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)" >&2
  exit 1
fi
bash scripts/install-deps.sh programs
# A build of the programs alone, in a folder of its own: the tests' builds
# and their packages are no business of a run.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S . -B build/programs -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF &&
       cmake --build build/programs -j "$(nproc)" --target hubdeck pixwork carpng desktop_files &&
       cmake --install build/programs --prefix build/run; } > "$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
if grep -q -- '-- Installing:' "$log"; then
  echo "run.sh: the programs were built anew into build/run/bin"
fi
cd "$here"
mkdir -p tarmaq
exec "$root/build/run/bin/hubdeck"
