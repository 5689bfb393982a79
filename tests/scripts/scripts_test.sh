#!/usr/bin/env bash
# What a newcomer meets first: the two scripts for the programs, what
# each installs, and a run without a display said at once; the README's
# links.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Packages, by their lists: a run has what the programs use as they run
# and nothing of the tests; the page's build has nothing of the tests.
programs=$(bash "$root/scripts/install-deps.sh" --list programs)
web=$(bash "$root/scripts/install-deps.sh" --list web)
for p in dosbox xfonts-base libsdl2-dev; do
  grep -qx "$p" <<< "$programs" || fail "a run does not install $p"
done
for p in emscripten nodejs; do
  grep -qx "$p" <<< "$web" || fail "the page's build does not install $p"
done
for p in googletest libgtest-dev chromium lintian xvfb nasm clang-14; do
  grep -qx "$p" <<< "$programs" && fail "a run installs $p, which only the tests use"
  grep -qx "$p" <<< "$web" && fail "the page's build installs $p, which only the tests use"
done

# Without a display, said by the script itself before it builds anything
# (the programs would say it only once built), and no folder made.
folder=$(mktemp -d)
said=$(cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY bash "$root/scripts/run.sh" 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "run.sh without a display ended with $status"
[ "$said" = "run.sh: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)" ] ||
  fail "run.sh without a display said: $said"
[ -z "$(ls -A "$folder")" ] || fail "run.sh without a display made $(ls -A "$folder")"
rm -rf "$folder"
# Every relative link of the README and the documents beside it leads to
# a file or folder of the tree.
for doc in "$root/README.md" "$root"/docs/*.md; do
  while read -r target; do
    target=${target%%#*}
    [ -z "$target" ] && continue
    [ -e "$(dirname "$doc")/$target" ] || fail "${doc#"$root"/} links to $target, which is not there"
  done < <(grep -oE '\]\([^)]+\)' "$doc" | sed -E 's/^\]\(|\)$//g' | grep -vE '^(https?:|mailto:)')
done
exit $failed
