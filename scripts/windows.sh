#!/usr/bin/env bash
# Builds the Windows programs here, with mingw-w64, and packs them into
# build/dist/pixwork-VERSION-win64.zip: hubdeck.exe, pixwork.exe,
# carpng.exe, the example cars and a text on running them.
#
# SDL2, libpng and zlib come from Debian's source packages of the suite the
# machine installs from, at the versions below, built static into a prefix
# under build/win-libs/ once and reused for as long as the versions stay.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh windows > /dev/null
jobs=$(nproc)
toolchain=$root/cmake/mingw-w64.cmake

sources=(libsdl2=2.26.5+dfsg-1 libpng1.6=1.6.39-2+deb12u5 zlib=1:1.2.13.dfsg-1)
prefix=$root/build/win-libs/$(printf '%s_' "${sources[@]}" | tr ':=+' '-__')
prefix=${prefix%_}

# Each library is built in a folder of its own below the prefix and
# installed into it; the mark says the prefix is whole.
build_libraries() {
  rm -rf "$prefix"
  mkdir -p "$prefix/src"
  (cd "$prefix/src" && apt-get source -q "${sources[@]}" > "$prefix/src/fetch.log" 2>&1) || {
    cat "$prefix/src/fetch.log" >&2
    echo "windows.sh: the source packages could not be fetched" >&2
    exit 1
  }
  local zlib sdl png
  zlib=$(find "$prefix/src" -maxdepth 1 -type d -name 'zlib-*' | head -n 1)
  png=$(find "$prefix/src" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n 1)
  sdl=$(find "$prefix/src" -maxdepth 1 -type d -name 'libsdl2-*' | head -n 1)

  # zlib's own configure knows mingw by the host's name.
  (cd "$zlib" && CHOST=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix ./configure --static \
     --prefix="$prefix" && make -j "$jobs" install)

  cmake -S "$png" -B "$prefix/build/png" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DWINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  cmake --build "$prefix/build/png" -j "$jobs" --target install

  cmake -S "$sdl" -B "$prefix/build/sdl" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DWINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  cmake --build "$prefix/build/sdl" -j "$jobs" --target install
  rm -rf "$prefix/src" "$prefix/build"
  touch "$prefix/.complete"
}

if [ ! -f "$prefix/.complete" ]; then
  echo "windows.sh: building SDL2, libpng and zlib for Windows into $prefix"
  build_libraries
fi
[ "${1:-}" = libraries ] && exit 0

# The programs, and the one test program that the Wine tests play besides
# them (scripts/test.sh).
cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DWINDOWS_PREFIX="$prefix" \
  -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/windows -j "$jobs"

version=$(sed -n 's/^project([^)]* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=pixwork-$version-win64
stage=build/dist/$name
rm -rf "$stage" "build/dist/$name.zip"
mkdir -p "$stage/tarmaq" "$stage/examples"
for program in hubdeck.exe pixwork.exe carpng/carpng.exe; do
  x86_64-w64-mingw32-strip -o "$stage/$(basename "$program")" "build/windows/$program"
done
cp examples/cars/*.car "$stage/examples/"
sed 's/$/\r/' docs/windows-readme.txt > "$stage/README.txt"
(cd build/dist && zip -qr -9 "$name.zip" "$name")
rm -rf "$stage"
echo "windows.sh: build/dist/$name.zip, $(stat -c %s "build/dist/$name.zip") bytes"
