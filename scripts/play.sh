#!/usr/bin/env bash
# Builds the Release build and starts the game. Extra arguments go to the game
# (for example --level 3, or --script FILE --offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/bootstrap.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$jobs"
if [ -x build/release/plumtwist ]; then
  exec build/release/plumtwist "$@"
fi
echo "play: the desktop window is not built yet; starting the headless simulator on level 1"
exec build/release/plumtwist-sim play --level 1 "$@"
