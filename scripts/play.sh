#!/usr/bin/env bash
# Builds the game (only the plumtwist target of the Release build) and starts
# it. Extra arguments go to the game (for example --level 3, or
# --offscreen --script FILE). Without a display the game exits with status 3
# unless --offscreen is given.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/bootstrap.sh --play
jobs=$(nproc 2>/dev/null || echo 2)
# No Java bridge: playing needs no JDK.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPT_WITH_JNI=OFF >/dev/null
cmake --build build/release -j"$jobs" --target plumtwist
exec build/release/plumtwist "$@"
