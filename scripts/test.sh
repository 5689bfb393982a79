#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite: once in a
# plain build (with the tests in a real window under Xvfb) and once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then a short run of each
# fuzzer; then the web build in a real browser; then the Windows build under
# Wine, its libraries built first if need be. Every phase runs even when an
# earlier one failed; the last line sums them all up, and the exit status is
# 0 only when nothing failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
passed=0
failed=0

# Counts what ctest reports; a build that fails counts as one failure.
run_ctest() {
  local name=$1 build=$2
  shift 2
  if ! cmake --build "$build" -j "$jobs"; then
    echo "$name: the build failed" >&2
    failed=$((failed + 1))
    return
  fi
  ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@" | tee "$logs/$name.log" || true
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of' "$logs/$name.log" | tail -n 1)
  if [ -z "$line" ]; then
    echo "$name: ctest gave no summary" >&2
    failed=$((failed + 1))
    return
  fi
  local bad total
  bad=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<< "$line")
  total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<< "$line")
  passed=$((passed + total - bad))
  failed=$((failed + bad))
}

# The release build also has the tests of the Windows build, which run in
# the Windows phase below.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_BENCHMARKS=ON \
  -DWINDOWS_BUILD="$PWD/build/windows" > /dev/null
run_ctest release build/release -LE windows

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON > /dev/null
run_ctest sanitize build/sanitize -L 'unit|storm'

# Each fuzzer over a copy of its seed corpus, so that the run adds nothing to
# the repository; findings go to build/fuzz/findings/.
CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -DFUZZ=ON > /dev/null
fuzzers=(cursor dosname carfile events)
if cmake --build build/fuzz -j "$jobs"; then
  mkdir -p build/fuzz/findings
  for fuzzer in "${fuzzers[@]}"; do
    cp -r "fuzz/corpus/$fuzzer" "$logs/$fuzzer"
    if "build/fuzz/fuzz/${fuzzer}_fuzz" -runs=2000 -artifact_prefix="$PWD/build/fuzz/findings/" \
         "$logs/$fuzzer" > "$logs/$fuzzer.log" 2>&1; then
      echo "${fuzzer}_fuzz: $(tail -n 1 "$logs/$fuzzer.log")"
      passed=$((passed + 1))
    else
      cat "$logs/$fuzzer.log"
      echo "${fuzzer}_fuzz found a fault; the input is in build/fuzz/findings/" >&2
      failed=$((failed + 1))
    fi
  done
else
  echo "fuzz: the build failed" >&2
  failed=$((failed + ${#fuzzers[@]}))
fi

# Both programs built for the browser and used in Chromium; the test's last
# line counts its checks, and a run that gives none counts as one failure.
if bash scripts/web.sh > "$logs/web-build.log" 2>&1; then
  node tests/web/browser_test.js build/web | tee "$logs/web.log" || true
  line=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$logs/web.log" | tail -n 1)
  if [ -n "$line" ]; then
    passed=$((passed + ${line%% *}))
    bad=${line#*, }
    failed=$((failed + ${bad%% *}))
  else
    echo "web: the browser test gave no summary" >&2
    failed=$((failed + 1))
  fi
else
  cat "$logs/web-build.log"
  echo "web: the build failed" >&2
  failed=$((failed + 1))
fi

# The Windows programs (scripts/windows.sh) under Wine. Each Wine prefix is
# made once, before the tests, and its Wine server has ended before they
# start, so that the tests' own X display is the one it meets.
windows_start=$(date +%s)
if bash scripts/windows.sh > "$logs/windows-build.log" 2>&1; then
  for prefix in wine wine-desktop; do
    (export WINEPREFIX="$PWD/build/windows/$prefix" WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
     env -u DISPLAY wineboot --init && wineserver -w) > /dev/null 2>&1 &
  done
  wait
  run_ctest windows build/release -L windows
else
  cat "$logs/windows-build.log"
  echo "windows: the build failed" >&2
  failed=$((failed + 1))
fi
echo "windows: the phase took $(($(date +%s) - windows_start)) s"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
