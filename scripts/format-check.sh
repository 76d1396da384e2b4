#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it
# with the repository's .clang-format. Fix with: scripts/format-check.sh --fix
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.cc' '*.hpp' 2>/dev/null || true)
[ ${#files[@]} -eq 0 ] && exit 0
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/pt-format.$$; then
  grep -E '^[^ ].*: (error|warning):' /tmp/pt-format.$$ | cut -d: -f1 | sort -u | sed 's/^/format-check: not formatted: /'
  rm -f /tmp/pt-format.$$
  echo "format-check: run scripts/format-check.sh --fix"
  exit 1
fi
rm -f /tmp/pt-format.$$
