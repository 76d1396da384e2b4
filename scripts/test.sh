#!/usr/bin/env bash
# The test command (docs/testing.md describes the tiers).
#
#   scripts/test.sh          the full run, CI's: installs missing packages, the
#                            format check, the Debug build (AddressSanitizer +
#                            UndefinedBehaviorSanitizer, warnings as errors),
#                            every CTest suite, clang-tidy on the files changed
#                            since main, the web build and its browser test, the
#                            fuzz smoke and valgrind. A test that skipped itself
#                            (no GL context, no JVM) fails it.
#   scripts/test.sh --quick  everyday work: the format check, the same Debug
#                            build and the CTest suites; skipped tests are listed
#                            but do not fail it.
#
# Exit status: 0 all passed, 1 something failed, 2 a bad option.
set -euo pipefail
cd "$(dirname "$0")/.."
quick=0
for a in "$@"; do
  case $a in
    --quick) quick=1 ;;
    -h | --help)
      sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'
      exit 0
      ;;
    *)
      echo "test.sh: unknown option $a (see --help)" >&2
      exit 2
      ;;
  esac
done

[ $quick = 1 ] || ./scripts/bootstrap.sh
./scripts/format-check.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DPT_SANITIZE=ON -DPT_WERROR=ON >/dev/null
cmake --build build/debug -j"$jobs"
# The sanitizer options are set on every test by tests/CMakeLists.txt.
ctest --test-dir build/debug --output-on-failure -j"$jobs" | tee build/debug/ctest.log
# CTest counts a gtest binary that printed "[  SKIPPED ]" as skipped, not
# passed (tests/CMakeLists.txt); a full run wants every test to have run.
skipped=$(grep -c '(Skipped)' build/debug/ctest.log || true)
if [ "$skipped" -gt 0 ]; then
  if [ $quick = 1 ]; then
    echo "test.sh: $skipped test entries skipped themselves (a full run fails on them)"
  else
    echo "test.sh: $skipped test entries skipped themselves; a full run wants every test to run"
    exit 1
  fi
fi
echo "test.sh: format check, Debug build and CTest took ${SECONDS} s"
[ $quick = 0 ] || exit 0

mark=$SECONDS
./scripts/tidy.sh
echo "test.sh: clang-tidy took $((SECONDS - mark)) s"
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
