#!/usr/bin/env bash
# Installs what is missing on Debian, for what is asked:
#   bash scripts/install-deps.sh            the build, the programs and every test
#   bash scripts/install-deps.sh programs   the programs alone, as scripts/run.sh builds them
#   bash scripts/install-deps.sh windows    all of the first and the Windows build with its tests
# Silent when nothing is missing.
set -euo pipefail
case "${1:-}" in
  ""|programs|windows) ;;
  *) echo "usage: bash scripts/install-deps.sh [programs|windows]" >&2; exit 2 ;;
esac
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
# Another installer may hold the package lock for a while.
apt=(apt-get -o DPkg::Lock::Timeout=600)
need_update=0
packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-gfx-dev libpng-dev)
# clang and its sanitizer runtime of one version, for the fuzzers;
# emscripten for the web build, chromium and node for its tests; the
# desktop's validators, its file type tools, the manual page checkers and
# lintian for the installed files and the Debian package. The X server's
# own fonts (xfonts-base), which SDL's message boxes are drawn in. DOSBox,
# which runs the game, and nasm, which makes the game's stand-ins for the
# tests.
if [ "${1:-}" != programs ]; then
  packages+=(googletest libgtest-dev libbenchmark-dev xvfb xfonts-base xdotool xauth x11-utils libxtst-dev evilwm
             dosbox nasm
             x11-xkb-utils clang-14 libclang-rt-14-dev util-linux emscripten chromium nodejs
             dpkg-dev desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin
             mandoc man-db lintian)
fi
# The mingw-w64 cross compiler, Wine to run its programs, the autotools
# that DOSBox's and SDL 1.2's configure scripts are made anew with, and a deb-src
# entry for the suite the machine installs from, so that the libraries' own
# source packages can be fetched (scripts/windows.sh builds them). The
# security suite's sources are not asked for, so that the pinned versions
# come from the suite itself.
if [ "${1:-}" = windows ]; then
  packages+=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 ninja-build zip unzip
             autoconf automake libtool)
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
# The browser tests' driver and the page's DOSBox, at the versions their
# lock files pin.
for node_folder in tests/web platform/web/emulator; do
  folder="$(dirname "$0")/../$node_folder"
  if [ ! -f "$folder/node_modules/.package-lock.json" ] ||
     [ "$folder/package-lock.json" -nt "$folder/node_modules/.package-lock.json" ]; then
    (cd "$folder" && npm ci --no-audit --no-fund)
  fi
done
