#!/usr/bin/env bash
# clang-tidy with the repository's .clang-tidy over C++ sources, every
# finding an error. The whole tree takes minutes on two cores, so by default
# only the sources changed since the branch left main (on main itself: those
# of the last commit, a merge's included) are checked.
#
#   scripts/tidy.sh            the changed sources
#   scripts/tidy.sh --all      every source under src/ and tools/
#   scripts/tidy.sh FILE...    these files
#
# Reads build/debug/compile_commands.json (scripts/test.sh makes it); JOBS
# files at a time (default: every core).
# Exit status: 0 clean, 1 findings, 2 no compile database or a bad option.
set -euo pipefail
cd "$(dirname "$0")/.."
db=build/debug
if [ ! -f "$db/compile_commands.json" ]; then
  echo "tidy: no $db/compile_commands.json; configure the Debug build first" >&2
  exit 2
fi
files=()
case "${1:-}" in
  --all) mapfile -t files < <(git ls-files 'src/*.cpp' 'tools/*.cpp') ;;
  -*)
    echo "tidy: unknown option $1" >&2
    exit 2
    ;;
  "")
    base=$(git merge-base HEAD main 2>/dev/null || true)
    if [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ]; then
      base=$(git rev-parse -q --verify HEAD~1 || true)
    fi
    [ -n "$base" ] && mapfile -t files < <(git diff --name-only --diff-filter=d "$base" HEAD -- 'src/*.cpp' 'tools/*.cpp')
    ;;
  *) files=("$@") ;;
esac
# Only what the build compiles: the web's and Android's own files are not in
# the desktop compile database.
checked=()
for f in "${files[@]}"; do
  grep -q "\"file\": \"$PWD/$f\"" "$db/compile_commands.json" && checked+=("$PWD/$f")
done
if [ ${#checked[@]} -eq 0 ]; then
  echo "tidy: no changed source to check"
  exit 0
fi
echo "tidy: ${#checked[@]} sources"
# GCC's own warning options in the database mean nothing to clang.
printf '%s\n' "${checked[@]}" |
  xargs -P "${JOBS:-$(nproc 2>/dev/null || echo 2)}" -n 1 clang-tidy -p "$db" --quiet \
    --extra-arg=-Wno-unknown-warning-option --warnings-as-errors='*' >build/tidy.log 2>&1 || {
  grep -E '(warning|error):' build/tidy.log | sed 's/\x1b\[[0-9;]*m//g' | grep -v 'warnings generated' | sort -u
  echo "tidy: findings above (the whole output is in build/tidy.log)"
  exit 1
}
echo "tidy: clean"
