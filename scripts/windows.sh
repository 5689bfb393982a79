#!/usr/bin/env bash
# Builds the Windows programs here, with mingw-w64, and packs them into
# build/dist/pixwork-VERSION-win64.zip: hubdeck.exe, pixwork.exe,
# carpng.exe, the example cars, a text on running them, and in dosbox\ the
# DOSBox that runs the game, with its licences and sources.
#
# SDL2, libpng and zlib come from Debian's source packages of the suite the
# machine installs from, at the versions below, built static into a prefix
# under build/win-libs/ once and reused for as long as the versions stay.
# DOSBox and the SDL 1.2 it is written for come the same way, into a prefix
# of their own.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh windows > /dev/null
jobs=$(nproc)
toolchain=$root/cmake/mingw-w64.cmake

sources=(libsdl2=2.26.5+dfsg-1 libpng1.6=1.6.39-2+deb12u5 zlib=1:1.2.13.dfsg-1)
prefix=$root/build/win-libs/$(printf '%s_' "${sources[@]}" | tr ':=+' '-__')
prefix=${prefix%_}

dosbox_sources=(dosbox=0.74-3-4 libsdl1.2=1.2.15+dfsg2-8)
dosbox_prefix=$root/build/win-libs/$(printf '%s_' "${dosbox_sources[@]}" | tr ':=+' '-__')
dosbox_prefix=${dosbox_prefix%_}

# The source packages named, fetched and unpacked into the folder $1.
fetch_sources() {
  local folder=$1
  shift
  mkdir -p "$folder"
  (cd "$folder" && apt-get source -q "$@" > "$folder/fetch.log" 2>&1) || {
    cat "$folder/fetch.log" >&2
    echo "windows.sh: the source packages could not be fetched" >&2
    exit 1
  }
}

# Each library is built in a folder of its own below the prefix and
# installed into it; the mark says the prefix is whole.
build_libraries() {
  rm -rf "$prefix"
  fetch_sources "$prefix/src" "${sources[@]}"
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

# DOSBox ready to be packed, in $dosbox_prefix/dosbox: dosbox.exe, the one
# DLL it needs (SDL 1.2, a DLL so that it can be swapped as its licence
# asks), the licences, and the source packages it was built from.
build_dosbox() {
  rm -rf "$dosbox_prefix"
  fetch_sources "$dosbox_prefix/src" "${dosbox_sources[@]}"
  local sdl dosbox sdl_prefix=$dosbox_prefix/sdl out=$dosbox_prefix/dosbox
  sdl=$(find "$dosbox_prefix/src" -maxdepth 1 -type d -name 'libsdl1.2-*' | head -n 1)
  dosbox=$(find "$dosbox_prefix/src" -maxdepth 1 -type d -name 'dosbox-*' | head -n 1)

  # Debian's sdl-config leaves out what a Windows program links SDL with
  # (SDLmain, -mwindows); its configure scripts are made anew, as Debian's
  # build does. Without the libtool answer only the static library is
  # built, silently. SDL's own main writes no stdout.txt beside the program.
  (cd "$sdl" && patch -R -s -p1 < debian/patches/dont_propagate_lpthread.diff &&
     AUTOHEADER=true ACLOCAL="aclocal --force --install -I /usr/share/aclocal/ -I acinclude" \
       LIBTOOLIZE="libtoolize -fi" autoreconf -fi &&
     ./configure --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix --prefix="$sdl_prefix" \
       --disable-rpath --disable-stdio-redirect lt_cv_deplibs_check_method=pass_all &&
     make -j "$jobs" install) > "$dosbox_prefix/sdl.log" 2>&1 || {
    tail -n 40 "$dosbox_prefix/sdl.log" >&2
    echo "windows.sh: SDL 1.2 did not build (all of it in $dosbox_prefix/sdl.log)" >&2
    exit 1
  }

  # The compiler's runtime goes into dosbox.exe, so that SDL's DLL is the
  # only one beside it. A console program, which the launcher starts with
  # no console window; DOSBox would open one of its own otherwise.
  (cd "$dosbox" && patch -s -p1 < "$root/scripts/windows-dosbox.diff" && autoreconf -fi &&
     ./configure --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix \
       --with-sdl-prefix="$sdl_prefix" --disable-alsa-midi \
       LDFLAGS="-static-libgcc -static-libstdc++ -Wl,--subsystem,console" \
       LIBS="-Wl,-Bstatic -lstdc++ -lwinpthread -Wl,-Bdynamic" &&
     make -j "$jobs") > "$dosbox_prefix/dosbox.log" 2>&1 || {
    tail -n 40 "$dosbox_prefix/dosbox.log" >&2
    echo "windows.sh: DOSBox did not build (all of it in $dosbox_prefix/dosbox.log)" >&2
    exit 1
  }

  mkdir -p "$out/source"
  x86_64-w64-mingw32-strip -o "$out/dosbox.exe" "$dosbox/src/dosbox.exe"
  x86_64-w64-mingw32-strip -o "$out/libSDL-1-2-0.dll" "$sdl_prefix/bin/libSDL-1-2-0.dll"
  cp "$dosbox/COPYING" "$out/COPYING.txt"
  cp "$dosbox/debian/copyright" "$out/COPYRIGHT.txt"
  cp "$sdl/COPYING" "$out/COPYING-SDL.txt"
  cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$out/COPYING-mingw-w64.txt"
  find "$dosbox_prefix/src" -maxdepth 1 -type f \( -name '*.dsc' -o -name '*.tar.*' \) -exec mv -t "$out/source" {} +
  rm -rf "$dosbox_prefix/src" "$sdl_prefix" "$dosbox_prefix"/*.log
  touch "$dosbox_prefix/.complete"
}

if [ ! -f "$prefix/.complete" ]; then
  echo "windows.sh: building SDL2, libpng and zlib for Windows into $prefix"
  build_libraries
fi
if [ ! -f "$dosbox_prefix/.complete" ]; then
  echo "windows.sh: building DOSBox and SDL 1.2 for Windows into $dosbox_prefix"
  build_dosbox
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
# What built DOSBox goes with its sources: this script and the change it makes.
cp -r "$dosbox_prefix/dosbox" "$stage/dosbox"
cp scripts/windows.sh scripts/windows-dosbox.diff "$stage/dosbox/source/"
sed 's/$/\r/' share/copyright > "$stage/COPYRIGHT.txt"
sed 's/$/\r/' docs/windows-readme.txt > "$stage/README.txt"
(cd build/dist && zip -qr -9 "$name.zip" "$name")
rm -rf "$stage"
echo "windows.sh: build/dist/$name.zip, $(stat -c %s "build/dist/$name.zip") bytes"
