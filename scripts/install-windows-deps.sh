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

# Source entries for the suite the machine installs from, beside its binary
# ones; the security suite's sources are not asked for, so that the pinned
# versions come from the suite itself.
. /etc/os-release
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n 1)
src_list=/etc/apt/sources.list.d/pixwork-deb-src.sources
entry="Types: deb-src
URIs: ${mirror:-http://deb.debian.org/debian}
Suites: $VERSION_CODENAME $VERSION_CODENAME-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
need_update=0
if [ "$(cat "$src_list" 2>/dev/null)" != "$entry" ]; then
  echo "$entry" | $sudo_cmd tee "$src_list" > /dev/null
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
