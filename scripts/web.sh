#!/usr/bin/env bash
# Builds both programs for the browser into build/web/: the pages, their
# scripts and the programs' scripts and wasm, all that a web server needs.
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
rm -rf build/web
mkdir -p build/web
cp platform/web/index.html platform/web/style.css platform/web/carstore.js \
   platform/web/webhost.js platform/web/page.js build/web/
# The editor alone has the launcher's page with its own name in it.
sed 's/hubdeck/pixwork/g' platform/web/index.html > build/web/pixwork.html
for program in hubdeck pixwork; do
  cp "build/emscripten/$program.js" "build/emscripten/$program.wasm" build/web/
done
echo "built build/web/"
if [ "${1:-}" = serve ]; then
  exec node scripts/serve.js build/web "$port"
fi
