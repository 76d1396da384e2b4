#!/usr/bin/env bash
# Builds the libFuzzer targets (build/fuzz) and runs each for SECONDS
# (default 30), seeded with the shipped files and the target's corpus
# (tests/fuzz/corpus/TARGET: seeds, and the inputs that once found a fault;
# put a new finding there). level, profile and host link the whole game built
# for the fuzzer; tests/CMakeLists.txt replays their corpus. Any crash, hang, leak or sanitizer
# report fails the run and leaves the input in build/fuzz/artifacts.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(xml clock script layout picture level profile host)
out=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Debug -DPT_FUZZ=ON -DPT_BUILD_TESTS=OFF \
  -DPT_BUILD_BENCH=OFF >/dev/null
cmake --build "$out" --target fuzz -j"${JOBS:-$(nproc 2>/dev/null || echo 2)}" >/dev/null
mkdir -p "$out/artifacts"

seeds() {
  case $1 in
    xml) find assets tests/fixtures -name '*.xml' -o -name '*.plist' ;;
    picture) find assets tests/fixtures -name '*.png' -size -64k ;;
    script) find docs -name '*.script' ;;
    layout) find tests/fixtures -name 'layout*.txt' ;;
    level) find assets/xml tests/fixtures/levels -name '*.xml' ;;
    profile) echo assets/PermanentData.xml ;;
    clock) ;;
  esac
}

status=0
for t in "${targets[@]}"; do
  corpus="$out/corpus/$t"
  mkdir -p "$corpus"
  # shellcheck disable=SC2046
  [ -z "$(seeds "$t")" ] || cp $(seeds "$t") "$corpus/" 2>/dev/null || true
  [ -d "tests/fuzz/corpus/$t" ] && cp tests/fuzz/corpus/"$t"/* "$corpus/" 2>/dev/null || true
  echo "fuzz: $t for ${seconds}s"
  # A level input plays moves of up to a minute of game time each.
  limit=10
  [ "$t" != level ] || limit=60
  if ! ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 "$out/fuzz_$t" -max_total_time="$seconds" \
      -timeout=$limit -rss_limit_mb=2048 -artifact_prefix="$out/artifacts/$t-" -print_final_stats=1 \
      "$corpus" >"$out/$t.log" 2>&1; then
    echo "fuzz: $t failed; see $out/$t.log and $out/artifacts"
    status=1
  fi
  grep -E '^stat::number_of_executed_units' "$out/$t.log" | sed "s/^/fuzz: $t /" || true
done
exit $status
