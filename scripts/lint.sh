#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every file of src/
# that the Linux build compiles (the core and the Linux backends), through
# build/compile_commands.json; scripts/build.sh makes that build first.
# Fails on any warning.
#
#   scripts/lint.sh              the whole of src/
#   scripts/lint.sh src/monitor  only the files under those paths
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORA_LINT_BUILD:-$root/build}
command -v run-clang-tidy >/dev/null || { echo "error: clang-tidy is missing (Debian: clang-tidy)" >&2; exit 1; }
[[ -f $build/compile_commands.json ]] || { echo "error: no $build/compile_commands.json: run scripts/build.sh first" >&2; exit 1; }

paths=("$@")
[[ ${#paths[@]} -gt 0 ]] || paths=(src)
regex=$(printf '%s|' "${paths[@]/#/$root/}")
regex="^(${regex%|})/"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# GCC's compile commands, read by clang: flags clang does not know are
# dropped rather than reported.
nice run-clang-tidy -quiet -p "$build" -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
  "$regex" 2>&1 | sed "s/\x1b\[[0-9;]*m//g" >"$log" || true
warnings=$(grep -E '^/.*: (warning|error): .*\[[a-z-]+.*\]$' "$log" | sort -u || true)
if [[ -n $warnings ]]; then
  echo "$warnings"
  echo "error: clang-tidy: $(wc -l <<<"$warnings") warnings (.clang-tidy says why each check is on)" >&2
  exit 1
fi
if grep -q -E 'error:' "$log"; then
  grep -E -B2 -A4 'error:' "$log" | head -40 >&2
  echo "error: clang-tidy could not read some files" >&2
  exit 1
fi
echo "lint: clang-tidy found nothing in ${paths[*]}"
