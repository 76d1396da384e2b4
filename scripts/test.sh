#!/usr/bin/env bash
# Builds the Debug build (AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/bootstrap.sh
./scripts/format-check.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DPT_SANITIZE=ON >/dev/null
cmake --build build/debug -j"$jobs"
# The sanitizer options are set on every test by tests/CMakeLists.txt.
ctest --test-dir build/debug --output-on-failure -j"$jobs"
echo "test.sh: format check, Debug build and CTest took ${SECONDS} s"
mark=$SECONDS
# The web build in headless Chromium as a phone: installable, offline, a new
# player's first level through touch events, saves across reloads, one
# saving tab, no console error.
./scripts/web.sh --build-only
/usr/bin/python3 tests/web/browser_test.py build/web build/web/test-shots
tools/web/size.sh build/web
echo "test.sh: the web build and its browser test took $((SECONDS - mark)) s"
mark=$SECONDS
# A short run of each fuzz target, and the TinyXML readers under valgrind.
./scripts/fuzz.sh 30
./scripts/valgrind-xml.sh
echo "test.sh: the fuzz smoke and valgrind took $((SECONDS - mark)) s; ${SECONDS} s in all"
