#!/usr/bin/env bash
# The thousand mixed drawing calls timed natively and in the browser's
# engine (node, the same V8 as Chromium), one after the other in one run,
# both built as for users (Release; the page's build flags for the wasm).
#   bash scripts/bench-web.sh [SECONDS [KIND]]   each timer's length, 3 unless
#   given; KIND (bar, rectangle, line, text) times those calls alone
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3}
kind=${2:-all}
bash scripts/install-deps.sh
export NODE_PATH=/usr/share/nodejs
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON > /dev/null
cmake --build build/bench -j "$(nproc)" --target primitives_timer > /dev/null
emcmake cmake -S . -B build/emscripten-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON > /dev/null 2>&1
cmake --build build/emscripten-bench -j "$(nproc)" --target primitives_timer > /dev/null
native=$(build/bench/bench/primitives_timer "$seconds" "$kind" | awk '{print $2}')
# This emcc fetches its wasm where node has fetch, which takes no file path.
wasm=$(node --no-experimental-fetch build/emscripten-bench/bench/primitives_timer.js "$seconds" "$kind" | awk '{print $2}')
echo "MixedPrimitives ($kind): native $native us, wasm $wasm us, wasm/native $(awk -v w="$wasm" -v n="$native" 'BEGIN {printf "%.2f", w / n}')"
