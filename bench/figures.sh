#!/usr/bin/env bash
# One command for each figure of docs/performance.md, from the Release build
# (build/rel). Each game run starts from a fresh data folder (a new player),
# offscreen and fixed-step, pinned to CORES (default 12-13), RUNS times
# (default 3), and prints the game's own --stats summary. BIN runs another build of the game.
#   bench/figures.sh map           draw calls on the map: at rest, after scrolling, under a dialog, any frame
#   bench/figures.sh newplayer     main-thread frames over 4 ms on the new player's way, warm shader cache
#   bench/figures.sh cold-shaders  the same with Mesa's shader cache emptied first (a fresh install)
#   bench/figures.sh cold-start    first frame after the game's files are dropped from the page cache
#   bench/figures.sh rounds        resident memory over four rounds of level 1 and the map: peak, steps and slope
#   bench/figures.sh hour          resident memory over 58 game-minutes (about 50 minutes to run): slope
#   bench/figures.sh sweep         the sweep of 150 levels x 30 games: seconds, and its CSV against docs/sweep.csv
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-}
cores=${CORES:-12-13}
runs=${RUNS:-3}
bin=${BIN:-build/rel/plumtwist}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

play() {  # play SCRIPT [ENV=VALUE...]: one run; the CSV is $tmp/f.csv
  local script=$1
  shift
  rm -rf "$tmp/data"
  env "$@" taskset -c "$cores" "$bin" --offscreen --fixed-step --seed 1 --data-dir "$tmp/data" \
    --script "$script" --stats "$tmp/f.csv" 2>/dev/null | grep '^frames'
}
slow() {  # frames after the first whose main-thread time is over 4 ms
  awk -F, 'NR > 2 && $2 + $3 + $4 > 4 {n++; s = s " " $1} END {print "  frames over 4 ms: " n + 0 (n ? " (" s " )" : "")}' "$tmp/f.csv"
}

case $what in
  map)
    for _ in $(seq "$runs"); do
      play docs/map.script
      # The map has been built by frame 450; rests: frames 450-540, 870-930 (after the
      # scrolls), and the last 60 (the coin shop open).
      awk -F, 'function most(a, b,  i, x) {x = 0; for (i = a; i < b; i++) if (c[i] > x) x = c[i]; return x}
        NR > 1 {c[NR - 1] = $6; if ($6 > m) m = $6}
        END {print "  draw calls: at rest " most(450, 540) ", at rest after scrolling " most(870, 930) \
             ", with the coin shop open " most(NR - 60, NR) ", any frame " m}' "$tmp/f.csv"
    done
    ;;
  newplayer)
    for _ in $(seq "$runs"); do play docs/newplayer.script && slow; done
    ;;
  cold-shaders)
    for _ in $(seq "$runs"); do
      rm -rf "$tmp/mesa"
      play docs/newplayer.script MESA_SHADER_CACHE_DIR="$tmp/mesa" && slow
    done
    ;;
  cold-start)
    printf 'wait 1\nquit\n' >"$tmp/one.script"
    for _ in $(seq "$runs"); do
      # Pages another process maps stay cached: on a shared machine the start is only partly cold.
      python3 - "$bin" assets <<'PY'
import os, subprocess, sys
files = [sys.argv[1]]
for line in subprocess.run(["ldd", sys.argv[1]], capture_output=True, text=True).stdout.splitlines():
    parts = line.split("=>")
    if len(parts) == 2 and parts[1].strip().startswith("/"):
        files.append(parts[1].split()[0])
lib = "/usr/lib/x86_64-linux-gnu"
files += [os.path.join(lib, f) for f in os.listdir(lib) if f.startswith(("libLLVM", "libgallium", "libEGL", "libGLES", "libglapi"))]
files += [os.path.join(lib, "dri", f) for f in os.listdir(os.path.join(lib, "dri"))] if os.path.isdir(os.path.join(lib, "dri")) else []
for root, _, names in os.walk(sys.argv[2]):
    files += [os.path.join(root, n) for n in names]
for f in files:
    try:
        fd = os.open(f, os.O_RDONLY)
        os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        os.close(fd)
    except OSError:
        pass
PY
      play "$tmp/one.script"
    done
    ;;
  rounds)
    for _ in $(seq "$runs"); do
      play docs/rounds.script
      # Resident memory at the end of the new player's way and of each round (690 frames
      # each), and its slope over the last two rounds, when every picture has been met.
      awk -F, 'NR > 1 {r[$1] = $8 / 1024}
        END {printf "  resident MB at the ends of the rounds: %.1f %.1f %.1f %.1f %.1f; last two rounds: %+.2f MB a game-minute\n",
             r[990], r[1680], r[2370], r[3060], r[3750], (r[3750] - r[2370]) / (1380 / 3600)}' "$tmp/f.csv"
    done
    ;;
  hour)
    # The new player's way (docs/newplayer.script), then six rounds of about ten game-minutes
    # in level 1: four swaps tried, nine minutes at rest (the hint every 5 s) with the pause
    # opened and closed each minute, then Quit level to the map and back into level 1. Six
    # lives: a new player's five and one regrown (one every 30 game-minutes).
    {
      grep -v '^shot' docs/newplayer.script
      for round in 1 2 3 4 5 6; do
        for swap in "3 1 3 2" "4 4 5 4" "2 5 2 6" "5 2 6 2"; do echo "dragcell $swap"; echo "wait 2"; done
        for _ in 1 2 3 4 5 6 7 8 9; do printf 'wait 60\ntap 36 666\nwait 1\ntap 400 543\nwait 1\n'; done
        printf 'tap 36 666\nwait 1\ntap 240 208\nwait 3\n'
        [ "$round" = 6 ] || printf 'tap 335 190\nwait 1.5\ntap 240 177\nwait 6\n'
      done
      echo "shot ${SHOT:-/tmp/hour-last.png}"
    } >"$tmp/hour.script"
    for _ in $(seq "$runs"); do
      play "$tmp/hour.script"
      # Resident memory in level 1 at rest before each of the six leaves and on the map after
      # the first five (the map settles 34,674 frames apart), and the least-squares slope of
      # the in-level ones against game time.
      awk -F, 'NR > 1 {r[$1] = $8; if ($8 > peak) peak = $8}
        END {for (k = 0; k < 6; k++) {f = 34951 + k * 34674; x = f / 3600; y = r[f]
               lv = lv sprintf(" %.1f", y / 1024); n++; sx += x; sy += y; sxx += x * x; sxy += x * y
               if (k < 5) mp = mp sprintf(" %.1f", r[f + 500] / 1024)}
             printf "  resident MB in level 1 before each leave:%s; on the map after:%s; peak %.1f\n", lv, mp, peak / 1024
             printf "  slope in level 1: %+.1f kB a game-minute over %.0f game-minutes\n",
               (n * sxy - sx * sy) / (n * sxx - sx * sx), 5 * 34674 / 3600}' "$tmp/f.csv"
      [ -z "${KEEP:-}" ] || cp "$tmp/f.csv" "$KEEP"
    done
    ;;
  sweep)
    /usr/bin/time -f "  %e s wall, %U s user, %S s system" build/rel/plumtwist-sim sweep --levels 1..150 --runs 30 \
      --out "$tmp" | tail -1 | cut -c1-80
    cmp "$tmp/sweep.csv" docs/sweep.csv && echo "  sweep.csv identical to docs/sweep.csv"
    ;;
  *)
    sed -n '2,12p' "$0"
    exit 2
    ;;
esac
