#!/usr/bin/env bash
# The Debian package as a user gets it, installed into a root of its own so
# that the machine's own packages are never touched: lintian finds no
# error, the machine has what it depends on, dpkg installs it into the
# temporary root, the desktop's own tools find the car type, the manual
# pages and the editor as the opener of car files there, the installed copy
# is used through its menu entries' commands under Xvfb (INSTALLED_TESTS,
# the window tests of an installed copy), and dpkg -r leaves nothing of it
# behind.
#   package_test.sh DEB INSTALLED_TESTS
# Exit status 77 (skipped) when there is no package: scripts/package.sh
# makes it, in a build of its own.
set -uo pipefail
deb=$1
installed_tests=$2
[ -f "$deb" ] || { echo "SKIPPED: no $deb; bash scripts/package.sh makes it"; exit 77; }
deb=$(readlink -f -- "$deb")  # apt takes a file for a package's name unless it has a folder
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# dpkg with the temporary root and a package database of its own, which
# knows no other package: what the package depends on is asked of the
# machine's own database instead, below.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
as_user=()
[ "$(id -u)" -eq 0 ] || as_user=(--force-not-root)
in_root() { dpkg "${as_user[@]}" --root="$root" --log=/dev/null "$@" > "$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; return 1; }; }
installed() { dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' pixwork 2> /dev/null | grep -q "ok installed"; }

# The desktop's tools look in the root's share/ before the machine's, and at
# nobody's own settings.
share=$root/usr/share
export XDG_DATA_DIRS=$share:/usr/share XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
export MANPATH=$share/man PATH=$root/usr/bin:$PATH
content_type() { gio info -a standard::content-type "$1" | sed -n 's/.*standard::content-type: //p'; }

lintian --fail-on error "$deb" > "$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian found errors"; }
grep -E '^[EW]:' "$work/lintian.log"
apt-get install -s "$deb" > "$work/apt.log" 2>&1 && grep -q '^Inst pixwork ' "$work/apt.log" ||
  { cat "$work/apt.log"; fail "the machine lacks what the package depends on"; }

in_root --force-depends -i "$deb" || { fail "dpkg -i failed"; exit 1; }
installed || { fail "not installed after dpkg -i"; exit 1; }
dpkg-query --admindir="$root/var/lib/dpkg" -L pixwork > "$work/files"
for path in /usr/bin/pixwork /usr/bin/hubdeck /usr/bin/carpng /usr/share/man/man1/pixwork.1.gz \
            /usr/share/applications/org.example.pixwork.desktop /usr/share/thumbnailers/pixwork.thumbnailer \
            /usr/share/icons/hicolor/48x48/apps/org.example.pixwork.png; do
  grep -qx "$path" "$work/files" && [ -e "$root$path" ] || fail "$path is not installed"
done
# As the machine's triggers would make them for a package it installed.
update-mime-database "$share/mime" > /dev/null 2>&1 || fail "update-mime-database failed"
update-desktop-database "$share/applications" || fail "update-desktop-database failed"
cp "$share/doc/pixwork/examples/racer.car" "$work/no-extension"
[ "$(content_type "$work/no-extension")" = application/x-ccar ] || fail "the desktop does not know the car type"
man -w pixwork > /dev/null 2>&1 || fail "man does not find pixwork(1)"
opener=$(gio mime application/x-ccar | sed -n 's/^Default application for .*: //p')
[ "$opener" = org.example.pixwork.desktop ] || fail "car files open with '$opener', not the editor"

INSTALLED_ENTRIES=$share/applications "$installed_tests" || fail "the installed copy's window tests"

# What the desktop's tools made there is theirs; what dpkg put there goes.
rm -f "$share/applications/mimeinfo.cache"
find "$share/mime" -mindepth 1 -maxdepth 1 ! -name packages -exec rm -rf {} +
in_root -r pixwork || fail "dpkg -r failed"
installed && fail "still installed after dpkg -r"
while read -r path; do
  [ -e "$root$path" ] || [ -L "$root$path" ] || continue
  # Folders shared with other packages stay, empty.
  if [ -d "$root$path" ] && [ ! -L "$root$path" ] && [ -z "$(ls -A "$root$path")" ]; then continue; fi
  fail "$path is left after dpkg -r"
done < "$work/files"
[ -e "$share/doc/pixwork" ] && fail "/usr/share/doc/pixwork is left after dpkg -r"
[ "$failures" -eq 0 ] && echo "the package installs into a root of its own, works there and goes cleanly"
[ "$failures" -eq 0 ]
