#!/usr/bin/env bash
# The web build's download, as a browser fetches it compressed (gzip -9), and
# whether it fits the 12 MB budget. Usage: tools/web/size.sh [build/web]
set -euo pipefail
dir=${1:-build/web}
budget=$((12 * 1024 * 1024))
total=0
# Everything the page's service worker keeps for offline play.
for f in index.html page.js sw.js manifest.webmanifest plumtwist.js plumtwist.wasm plumtwist.data \
         icons/icon-192.png icons/icon-512.png icons/icon-maskable-512.png; do
  [ -f "$dir/$f" ] || { echo "size: $dir/$f is missing" >&2; exit 2; }
  raw=$(stat -c %s "$dir/$f")
  packed=$(gzip -9c "$dir/$f" | wc -c)
  total=$((total + packed))
  printf '%-26s %9d bytes, %9d compressed\n' "$f" "$raw" "$packed"
done
printf 'download                   %9d bytes compressed (budget %d)\n' "$total" "$budget"
[ "$total" -le "$budget" ]
