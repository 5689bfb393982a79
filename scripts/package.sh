#!/usr/bin/env bash
# Makes the Debian package build/dist/pixwork_VERSION_amd64.deb: a release
# build of the programs alone, with Debian's own compiler and linker flags
# (all of its hardening),
# handed to CPack, which finds the libraries it needs with dpkg-shlibdeps.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build=build/package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DWINDOW_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" > /dev/null
cmake --build "$build" -j "$(nproc)"
mkdir -p build/dist
rm -f build/dist/pixwork_*_amd64.deb
(cd "$build" && cpack -B "$PWD/../dist" > cpack.log) || { cat "$build/cpack.log"; exit 1; }
rm -rf build/dist/_CPack_Packages
ls build/dist/pixwork_*_amd64.deb
