#!/usr/bin/env bash
# Builds both programs for the browser into build/web/: the page's folder
# (platform/web/page/), the programs' scripts and wasm, the app's icons and
# service worker, all that a web server needs; and for the browser tests, in
# build/emscripten/tests/web/, a probe of the keys and the programs' layout
# (layout.json).
#   bash scripts/web.sh                builds
#   bash scripts/web.sh serve [PORT]   builds, then serves build/web on
#                                      127.0.0.1:PORT (8080; 0 for any free one)
set -euo pipefail
cd "$(dirname "$0")/.."
usage() { echo "usage: bash scripts/web.sh [serve [PORT]]" >&2; exit 2; }
case "${1:-}" in
  "") [ $# -le 1 ] || usage ;;
  serve) [ $# -le 2 ] || usage ;;
  *) usage ;;
esac
port=${2:-8080}
bash scripts/install-deps.sh
# A busy port is said now, not after the build.
if [ "${1:-}" = serve ]; then
  node scripts/serve.js --check "$port" || exit $?
fi
# emcc's optimizer needs Debian's acorn module, which a node not Debian's
# own finds only when told where.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/emscripten -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/emscripten -j "$(nproc)"
# carpng, for the desktop, draws the app's icons.
cmake -S . -B build/tools -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DWINDOW_TESTS=OFF > /dev/null
cmake --build build/tools -j "$(nproc)" --target carpng
rm -rf build/web
mkdir -p build/web
# The page's folder, whole; its service worker is made from its own below.
cp -r platform/web/page/. build/web/
# The editor alone has the launcher's page with its own program and title.
sed -e 's|<title>hubdeck</title>|<title>pixwork</title>|' -e 's|data-program="hubdeck"|data-program="pixwork"|' \
  platform/web/page/index.html > build/web/pixwork.html
if [ "$(grep -c -e '<title>pixwork</title>' -e 'data-program="pixwork"' build/web/pixwork.html)" != 2 ]; then
  echo "web.sh: the page's index.html lacks the title or the data-program that pixwork.html changes" >&2
  exit 1
fi
# Each program under a name of its contents, which the pages name: a page
# loads the programs of its own build, never those of one that came since.
for program in hubdeck pixwork; do
  stamp=$(cat "build/emscripten/$program.js" "build/emscripten/$program.wasm" | sha256sum | cut -c1-12)
  sed "s|\"$program\.wasm\"|\"$program-$stamp.wasm\"|g" "build/emscripten/$program.js" > "build/web/$program-$stamp.js"
  cp "build/emscripten/$program.wasm" "build/web/$program-$stamp.wasm"
  grep -q "\"$program-$stamp.wasm\"" "build/web/$program-$stamp.js" ||
    { echo "web.sh: $program.js does not name its $program.wasm as web.sh expects" >&2; exit 1; }
  for page in index.html pixwork.html; do
    sed -i "s|data-$program=\"$program\.js\"|data-$program=\"$program-$stamp.js\"|" "build/web/$page"
    grep -q "data-$program=\"$program-$stamp.js\"" "build/web/$page" ||
      { echo "web.sh: the page's index.html does not name $program.js as web.sh expects" >&2; exit 1; }
  done
done
# DOSBox built for the web, which the page loads only when a DOS program
# starts: the package's loader and its one DOSBox, none of its other builds.
mkdir -p build/web/emulators
for file in emulators.js wdosbox.js wdosbox.wasm; do
  cp "platform/web/emulator/node_modules/emulators/dist/$file" build/web/emulators/
done
for size in 192 512; do
  build/tools/carpng/carpng thumbnail "$size" examples/cars/racer.car "build/web/icon-$size.png"
done
# The service worker keeps every file above in a cache named after all
# their contents: a new build is a new cache, taken whole.
files=$(cd build/web && find . -type f ! -path ./sw.js | sed 's|^\./||' | LC_ALL=C sort)
hash=$(cd build/web && sha256sum $files | sha256sum | cut -c1-16)
list=$(printf "'%s', " ./ $files)
{
  echo "const build = {cache: 'pixwork-$hash', files: [${list%, }]};"
  cat platform/web/page/sw.js
} > build/web/sw.js
echo "built build/web/ (build $hash)"
if [ "${1:-}" = serve ]; then
  exec node scripts/serve.js build/web "$port"
fi
