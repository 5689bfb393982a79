#!/usr/bin/env bash
# Installs what is missing on Debian, for what is asked:
#   bash scripts/install-deps.sh            the build, the programs and every test
#   bash scripts/install-deps.sh programs   the programs alone, as scripts/run.sh builds and runs
#                                           them: DOSBox for the game, the X server's fonts
#                                           for the close question's box
#   bash scripts/install-deps.sh web        the page's build alone, as scripts/web.sh makes it
#   bash scripts/install-deps.sh windows    all of the first and the Windows build with its tests
#   bash scripts/install-deps.sh --list [programs|web|windows]
#                                           names the Debian packages of that, installing nothing
# Silent when nothing is missing.
set -euo pipefail
list=0
if [ "${1:-}" = --list ]; then
  list=1
  shift
fi
case "${1:-}" in
  ""|programs|web|windows) ;;
  *) echo "usage: bash scripts/install-deps.sh [--list] [programs|web|windows]" >&2; exit 2 ;;
esac
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
# Another installer may hold the package lock for a while.
apt=(apt-get -o DPkg::Lock::Timeout=600)
need_update=0
packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-gfx-dev libpng-dev)
# What the programs use as they run: DOSBox, which runs the game, and the
# X server's own fonts (xfonts-base), which SDL's message boxes are drawn in.
runtime=(dosbox xfonts-base)
# The page: emscripten builds it, node and npm bring and serve the page's DOSBox.
page=(emscripten nodejs)
# clang and its sanitizer runtime of one version, for the fuzzers;
# chromium for the page's tests; the desktop's validators, its file type
# tools, the manual page checkers and lintian for the installed files and
# the Debian package; nasm, which makes the game's stand-ins for the tests.
case "${1:-}" in
  programs) packages+=("${runtime[@]}") ;;
  web) packages+=("${page[@]}") ;;
  *) packages+=("${runtime[@]}" "${page[@]}" googletest libgtest-dev libbenchmark-dev xvfb xdotool xauth x11-utils
                libxtst-dev evilwm nasm
                x11-xkb-utils clang-14 libclang-rt-14-dev util-linux chromium
                dpkg-dev desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin
                mandoc man-db lintian) ;;
esac
# The mingw-w64 cross compiler, Wine to run its programs, the autotools that
# DOSBox's and SDL 1.2's configure scripts are made anew with, and a deb-src
# entry for the suite the machine installs from, so that the libraries' own
# source packages can be fetched (scripts/windows.sh builds them). The
# security suite's sources are not asked for, so that the pinned versions
# come from the suite itself.
[ "${1:-}" = windows ] && packages+=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 ninja-build zip unzip
                                     autoconf automake libtool)
if [ "$list" -eq 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
if [ "${1:-}" = windows ]; then
  . /etc/os-release
  mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
  src_list=/etc/apt/sources.list.d/pixwork-deb-src.sources
  entry="Types: deb-src
URIs: ${mirror:-http://deb.debian.org/debian}
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
  if [ "$(cat "$src_list" 2>/dev/null)" != "$entry" ]; then
    echo "$entry" | $sudo_cmd tee "$src_list" > /dev/null
    need_update=1
  fi
fi
# A package whose triggers wait (while another dpkg run installs something)
# is there all the same.
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null |
    grep -qE "install ok (installed|triggers-pending|triggers-awaited)" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ "$need_update" -eq 1 ]; then
  $sudo_cmd "${apt[@]}" update
fi
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo_cmd "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
fi
[ "${1:-}" = programs ] && exit 0

# npm comes with some builds of node and as a package of its own with Debian's.
if ! command -v npm > /dev/null; then
  DEBIAN_FRONTEND=noninteractive $sudo_cmd "${apt[@]}" install -y --no-install-recommends npm
fi
# The page's DOSBox and the browser tests' driver, at the versions their
# lock files pin.
node_folders=(platform/web/emulator)
[ "${1:-}" = web ] || node_folders+=(tests/web)
for node_folder in "${node_folders[@]}"; do
  folder="$(dirname "$0")/../$node_folder"
  if [ ! -f "$folder/node_modules/.package-lock.json" ] ||
     [ "$folder/package-lock.json" -nt "$folder/node_modules/.package-lock.json" ]; then
    (cd "$folder" && npm ci --no-audit --no-fund)
  fi
done
