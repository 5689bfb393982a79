#!/usr/bin/env bash
# Builds both programs for the browser into build/web/: the page's folder
# (platform/web/page/) with the programs' scripts and wasm in a folder named
# after the build, the app's icons and service worker, all that a web server
# needs; and for the browser tests, in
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
bash scripts/install-deps.sh web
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
rm -rf build/web build/web-files
mkdir -p build/web build/web-files/emulators
# Every file a page loads lies in one folder named after the contents of
# them all, which the pages name: a page loads the files of its own build,
# never one of a build that came since, even past every cache. Only what is
# found by a fixed name stays outside it: the pages, the service worker
# (made from its own below), the app's manifest and icons.
cp -r platform/web/page/. build/web-files/
mv build/web-files/index.html build/web-files/manifest.webmanifest build/web/
rm build/web-files/sw.js
for program in hubdeck pixwork; do
  cp "build/emscripten/$program.js" "build/emscripten/$program.wasm" build/web-files/
done
# DOSBox built for the web, which the page loads only when a DOS program
# starts: the package's loader and its one DOSBox, none of its other builds.
for file in emulators.js wdosbox.js wdosbox.wasm; do
  cp "platform/web/emulator/node_modules/emulators/dist/$file" build/web-files/emulators/
done
stamp=$(cd build/web-files && find . -type f | LC_ALL=C sort | xargs sha256sum | sha256sum | cut -c1-12)
mv build/web-files "build/web/$stamp"
sed -i -E "s#(href|src|data-hubdeck|data-pixwork)=\"([a-z]+\.(js|css|wasm))\"#\1=\"$stamp/\2\"#g" build/web/index.html
# The pages state their content security policy themselves (scripts/serve.js
# holds it), which any static server serves with them.
policy=$(node -e "process.stdout.write(require('./scripts/serve.js').contentPolicy)")
sed -i "s|<meta charset=\"utf-8\">|&\n<meta http-equiv=\"Content-Security-Policy\" content=\"$policy\">|" build/web/index.html
grep -q 'http-equiv="Content-Security-Policy"' build/web/index.html ||
  { echo "web.sh: the page's index.html lacks the <meta charset> its policy follows" >&2; exit 1; }
# The editor alone has the launcher's page with its own program, title and
# the program's files fetched early.
sed -e 's|<title>hubdeck</title>|<title>pixwork</title>|' -e 's|data-program="hubdeck"|data-program="pixwork"|' \
  -e "s|<h1 id=\"title\">Hubdeck: the game's launcher and the car editor</h1>|<h1 id=\"title\">Pixwork: the car sprite editor</h1>|" \
  -e '/<!-- the game: only the launcher/,/<!-- \/the game -->/d' \
  -e "s|rel=\"modulepreload\" href=\"$stamp/hubdeck.js\"|rel=\"modulepreload\" href=\"$stamp/pixwork.js\"|" \
  -e "s|rel=\"preload\" href=\"$stamp/hubdeck.wasm\"|rel=\"preload\" href=\"$stamp/pixwork.wasm\"|" \
  build/web/index.html > build/web/pixwork.html
if [ "$(grep -c -e '<title>pixwork</title>' -e 'data-program="pixwork"' -e "preload\" href=\"$stamp/pixwork\." \
  -e '<h1 id="title">Pixwork' build/web/pixwork.html)" != 5 ] || grep -q 'id="game"' build/web/pixwork.html; then
  echo "web.sh: the page's index.html lacks the title, the data-program, the preloads, the heading or the game's part that pixwork.html changes" >&2
  exit 1
fi
for size in 192 512; do
  build/tools/carpng/carpng thumbnail "$size" examples/cars/racer.car "build/web/icon-$size.png"
done
# Whatever the page names, the build has where the page names it.
for named in $(grep -oE '(href|src|data-[a-z]+)="[^"]*"' build/web/index.html | grep -v -e '^data-program=' -e '="[a-z]*:' | sed -E 's/^[^"]*"|"$//g'); do
  [ -f "build/web/$named" ] || { echo "web.sh: index.html names $named, which the build lacks" >&2; exit 1; }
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
