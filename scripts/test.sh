#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite in phases:
# a plain build (with the tests in a real window under Xvfb, of the installed
# tree and of the Debian package installed into a root of its own), the same under
# AddressSanitizer and UndefinedBehaviorSanitizer, a short run of each
# fuzzer, the web build in a real browser, the Windows build under Wine (its
# libraries built first where need be). Each phase has a heading and one
# line of figures; what failed is shown in full under it. Every phase runs
# even when an earlier one failed; the last line is the total, and the exit
# status is 0 only when nothing failed.
#
# A phase is a block of its own below: a heading, its steps with their
# output kept in the phase's log (shown only when a step fails), and one
# call of figures.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
passed=0
failed=0

heading() { printf '\n== %s ==\n' "$1"; }

# The phase's figures on one line, counted into the total.
figures() {
  echo "$1: $2 passed, $3 failed"
  passed=$((passed + $2))
  failed=$((failed + $3))
}

# Runs a step with its output added to the log $1; shows the whole log when
# the step fails.
quietly() {
  local log=$1
  shift
  if "$@" >> "$log" 2>&1; then
    return 0
  fi
  cat "$log"
  return 1
}

# Runs the tests of a build that is made, and gives their figures: the
# output of each test that failed, not the lines of those that started or
# passed.
ctest_figures() {
  local name=$1 build=$2
  shift 2
  local log="$logs/$name.ctest"
  ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@" > "$log" 2>&1 || true
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)
  if [ -z "$line" ]; then
    cat "$log"
    echo "$name: ctest gave no summary"
    figures "$name" 0 1
    return
  fi
  local bad total
  bad=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<< "$line")
  total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<< "$line")
  if [ "$bad" -gt 0 ]; then
    grep -vE '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$' "$log" || true
  fi
  figures "$name" $((total - bad)) "$bad"
}

heading "install what is missing"
if quietly "$logs/install" bash scripts/install-deps.sh; then
  echo "install: done"
else
  echo "install: failed; the phases run with what is there"
fi

heading "release: every test, those in a window under Xvfb and of the Debian package too"
# The package first: a release test installs it and uses it. The release
# build also has the tests of the Windows build; they run in the Windows phase.
# Without it that test is skipped, so a package that could not be made is
# counted here.
quietly "$logs/release" bash scripts/package.sh || { echo "release: no package made"; figures package 0 1; }
if quietly "$logs/release" cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_BENCHMARKS=ON \
     -DWINDOWS_BUILD="$PWD/build/windows" &&
   quietly "$logs/release" cmake --build build/release -j "$jobs"; then
  ctest_figures release build/release -LE wine
else
  figures release 0 1
fi

heading "sanitize: the headless tests under AddressSanitizer and UndefinedBehaviorSanitizer"
if quietly "$logs/sanitize" cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON &&
   quietly "$logs/sanitize" cmake --build build/sanitize -j "$jobs"; then
  ctest_figures sanitize build/sanitize -L 'unit|storm'
else
  figures sanitize 0 1
fi

# Each fuzzer over a copy of its seed corpus, so that the run adds nothing to
# the repository; findings go to build/fuzz/findings/.
heading "fuzz: 2000 inputs through each fuzzer"
fuzzers=(cursor dosname carfile events)
if CC=clang-14 CXX=clang++-14 quietly "$logs/fuzz" cmake -S . -B build/fuzz -DFUZZ=ON &&
   quietly "$logs/fuzz" cmake --build build/fuzz -j "$jobs"; then
  mkdir -p build/fuzz/findings
  good=0
  for fuzzer in "${fuzzers[@]}"; do
    cp -r "fuzz/corpus/$fuzzer" "$logs/$fuzzer"
    if quietly "$logs/$fuzzer.log" "build/fuzz/fuzz/${fuzzer}_fuzz" -runs=2000 \
         -artifact_prefix="$PWD/build/fuzz/findings/" "$logs/$fuzzer"; then
      good=$((good + 1))
    else
      echo "${fuzzer}_fuzz found a fault; the input is in build/fuzz/findings/"
    fi
  done
  figures fuzz "$good" $((${#fuzzers[@]} - good))
else
  figures fuzz 0 ${#fuzzers[@]}
fi

# A test of the page prints a line for each check and counts them in its
# last; its figures are those, or one failure when it gives none.
node_figures() {
  local name=$1 log="$logs/$1.test"
  shift
  # A test that hangs (a browser that never answers) ends as a failure
  # with its log, long before the machine's own limit.
  timeout --kill-after=10 1200 node "$@" > "$log" 2>&1 || true
  local line bad
  line=$(grep -E '^[0-9]+ passed, [0-9]+ failed$' "$log" | tail -n 1 || true)
  bad=${line#*, }
  if [ -z "$line" ] || [ "${bad%% *}" -gt 0 ]; then
    cat "$log"
  fi
  if [ -n "$line" ]; then
    figures "$name" "${line%% *}" "${bad%% *}"
  else
    echo "$name: the test gave no summary"
    figures "$name" 0 1
  fi
}

heading "web: the share link's format and the page's server; both programs built for the browser, used in Chromium"
node_figures sharelink tests/web/sharelink_test.js
node_figures server tests/web/server_test.js
if quietly "$logs/web" bash scripts/web.sh; then
  node_figures web tests/web/browser_test.js build/web
else
  figures web 0 1
fi

# The Windows programs (scripts/windows.sh) under Wine. Each Wine prefix is
# made before the tests, and its Wine server has ended before they start, so
# that the X display a test opens is the one the server meets.
heading "windows: the Windows build under Wine, its headless scenes, files and a window"
windows_start=$(date +%s)
if quietly "$logs/windows" bash scripts/windows.sh &&
   quietly "$logs/windows" cmake --build build/release -j "$jobs" --target wine_tests; then
  for prefix in wine wine-desktop wine-dosbox; do
    (export WINEPREFIX="$PWD/build/windows/$prefix" WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
     env -u DISPLAY wineboot --init && wineserver -w) > /dev/null 2>&1 &
  done
  wait
  ctest_figures windows build/release -L wine
else
  figures windows 0 1
fi
zip=$(ls build/dist/pixwork-*-win64.zip 2>/dev/null | head -n 1)
echo "windows: the phase took $(($(date +%s) - windows_start)) s${zip:+; $zip is $(stat -c %s "$zip") bytes}"

echo
echo "total: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
