#!/usr/bin/env bash
# Builds the web build (WebAssembly + WebGL) into build/web and serves it on
# localhost. --build-only builds and stops; --port P picks the port (8080).
# PT_JOBS caps the parallel compiles (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/bootstrap.sh
build_only=0
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --port) shift; port=${1:?--port needs a number} ;;
    *) echo "web.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
case "$port" in ''|*[!0-9]*) echo "web.sh: --port takes a number" >&2; exit 2 ;; esac

# Emscripten's optimiser needs Debian's acorn; Debian's python is faster than
# whatever python comes first on PATH.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
jobs=${PT_JOBS:-$(nproc 2>/dev/null || echo 2)}
tools/web/build-deps.sh build/web-deps
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DPT_WEB_DEPS="$PWD/build/web-deps" >/dev/null
cmake --build build/web -j"$jobs"
[ "$build_only" = 1 ] && exit 0
echo "web: serving build/web at http://127.0.0.1:$port/ (Ctrl-C stops)"
exec /usr/bin/python3 tools/web/serve.py build/web "$port"
