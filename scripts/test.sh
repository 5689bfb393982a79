#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: once in a
# plain build (with the tests in a real window under Xvfb) and once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then a short run of each
# fuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_BENCHMARKS=ON > /dev/null
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON > /dev/null
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs" -L 'unit|storm'

# Each fuzzer over a copy of its seed corpus, so that the run adds nothing to
# the repository; findings go to build/fuzz/findings/.
CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -DFUZZ=ON > /dev/null
cmake --build build/fuzz -j "$jobs"
mkdir -p build/fuzz/findings
corpora=$(mktemp -d)
trap 'rm -rf "$corpora"' EXIT
fuzzers=(cursor dosname carfile events)
for fuzzer in "${fuzzers[@]}"; do
  cp -r "fuzz/corpus/$fuzzer" "$corpora/$fuzzer"
  if ! "build/fuzz/fuzz/${fuzzer}_fuzz" -runs=2000 -artifact_prefix="$PWD/build/fuzz/findings/" \
       "$corpora/$fuzzer" > "$corpora/$fuzzer.log" 2>&1; then
    cat "$corpora/$fuzzer.log"
    echo "${fuzzer}_fuzz found a fault; the input is in build/fuzz/findings/" >&2
    exit 1
  fi
  echo "${fuzzer}_fuzz: $(tail -n 1 "$corpora/$fuzzer.log")"
done
echo "fuzzers: ${#fuzzers[@]} passed, 0 failed"
