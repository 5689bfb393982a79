#!/usr/bin/env bash
# Installs what the Windows build and its tests need on Debian: the
# mingw-w64 cross compiler, Wine, and a deb-src entry for the suite the
# machine installs from, so that the libraries' own source packages can be
# fetched (scripts/windows.sh builds them).
set -euo pipefail
bash "$(dirname "$0")/install-deps.sh"
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
apt=(apt-get -o DPkg::Lock::Timeout=600)

# The source entries mirror the binary ones, suite for suite.
src_list=/etc/apt/sources.list.d/pixwork-deb-src.sources
need_update=0
if [ ! -f "$src_list" ]; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo_cmd tee "$src_list" > /dev/null
  else
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
      $sudo_cmd tee "${src_list%.sources}.list" > /dev/null
    src_list=${src_list%.sources}.list
  fi
  need_update=1
fi

packages=(g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 dpkg-dev zip unzip)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ "$need_update" -eq 1 ]; then
  $sudo_cmd "${apt[@]}" update
fi
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo_cmd "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
fi
