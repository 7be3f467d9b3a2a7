#!/usr/bin/env bash
# Fails, listing them, when C++ files under src/ tests/ bench/ fuzz/ drift
# from .clang-format. It only looks: `scripts/check-format.sh --fix`
# rewrites the drifting files in place.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "error: clang-format is missing (Debian: clang-format)" >&2; exit 1; }
fix=false
[[ ${1:-} == --fix ]] && fix=true

files=()
while IFS= read -r -d '' file; do files+=("$file"); done < <(git ls-files -z -- \
  'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
# One clang-format for all: each drift is a warning that starts with its file.
mapfile -t drifting < <(clang-format --dry-run "${files[@]}" 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: .*/\1/p' | sort -u)

[[ ${#drifting[@]} -eq 0 ]] && { echo "format: every file follows .clang-format"; exit 0; }
if $fix; then
  clang-format -i "${drifting[@]}"
  printf 'format: rewrote %s\n' "${drifting[@]}"
  exit 0
fi
printf '%s\n' "${drifting[@]}" >&2
echo "error: ${#drifting[@]} files drift from .clang-format; scripts/check-format.sh --fix rewrites them" >&2
exit 1
