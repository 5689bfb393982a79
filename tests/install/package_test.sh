#!/usr/bin/env bash
# The Debian package on this machine, as a user gets it: lintian finds no
# error, dpkg -i installs it, the installed copy is used through its menu
# entries' commands under Xvfb (INSTALLED_TESTS, the window tests of an
# installed copy), and dpkg -r leaves nothing of it behind.
#   package_test.sh DEB INSTALLED_TESTS
# Exit status 77 (skipped) where it may not install packages, or where a
# pixwork package is installed already, which it leaves alone.
set -uo pipefail
deb=$1
installed_tests=$2
[ -f "$deb" ] || { echo "FAILED: no $deb; bash scripts/package.sh makes it"; exit 1; }
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  sudo -n true 2> /dev/null || { echo "SKIPPED: installing a package needs root or sudo without a password"; exit 77; }
  as_root=(sudo -n)
fi
installed() { dpkg-query -W -f='${Status}' pixwork 2> /dev/null | grep -q "ok installed"; }
# One such test at a time on the machine, from whichever work tree: each
# installs and removes the one package.
exec 9> "${TMPDIR:-/tmp}/pixwork-package-test.lock"
flock -w 900 9 || { echo "FAILED: another package test held the machine for 15 minutes"; exit 1; }
if installed; then
  echo "SKIPPED: a pixwork package is installed on this machine already; the test leaves it alone"
  exit 77
fi
work=$(mktemp -d)
ours=0
cleanup() {
  if [ "$ours" -eq 1 ] && installed; then "${as_root[@]}" dpkg -r pixwork > /dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# dpkg, waiting while another installer holds its lock.
run_dpkg() {
  local try
  for try in $(seq 120); do
    if "${as_root[@]}" dpkg "$@" > "$work/dpkg.log" 2>&1; then return 0; fi
    grep -qi "lock" "$work/dpkg.log" || break
    sleep 5
  done
  cat "$work/dpkg.log"
  return 1
}

content_type() { gio info -a standard::content-type "$1" | sed -n 's/.*standard::content-type: //p'; }

lintian --fail-on error "$deb" > "$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian found errors"; }
grep -E '^[EW]:' "$work/lintian.log"

ours=1
run_dpkg -i "$deb" || { fail "dpkg -i failed"; exit 1; }
installed || { fail "not installed after dpkg -i"; exit 1; }
dpkg-query -L pixwork > "$work/files"
for path in /usr/bin/pixwork /usr/bin/hubdeck /usr/bin/carpng /usr/share/man/man1/pixwork.1.gz \
            /usr/share/applications/org.example.pixwork.desktop /usr/share/thumbnailers/pixwork.thumbnailer \
            /usr/share/icons/hicolor/48x48/apps/org.example.pixwork.png; do
  grep -qx "$path" "$work/files" && [ -e "$path" ] || fail "$path is not installed"
done
# The type is known to the machine's own database once dpkg's triggers ran.
cp /usr/share/doc/pixwork/examples/racer.car "$work/no-extension"
[ "$(content_type "$work/no-extension")" = application/x-ccar ] || fail "the machine does not know the car type"
man -w pixwork > /dev/null 2>&1 || fail "man does not find pixwork(1)"
opener=$(gio mime application/x-ccar | sed -n 's/^Default application for .*: //p')
[ "$opener" = org.example.pixwork.desktop ] || fail "car files open with '$opener', not the editor"

INSTALLED_ENTRIES=/usr/share/applications "$installed_tests" || fail "the installed copy's window tests"

run_dpkg -r pixwork || fail "dpkg -r failed"
installed && fail "still installed after dpkg -r"
while read -r path; do
  [ -d "$path" ] && [ ! -L "$path" ] && continue  # folders shared with others stay
  [ -e "$path" ] || [ -L "$path" ] && fail "$path is left after dpkg -r"
done < "$work/files"
[ -e /usr/share/doc/pixwork ] && fail "/usr/share/doc/pixwork is left after dpkg -r"
[ "$(content_type "$work/no-extension")" = application/x-ccar ] && fail "the car type stayed after dpkg -r"
[ "$failures" -eq 0 ] && echo "the package installs, works and goes cleanly"
[ "$failures" -eq 0 ]
