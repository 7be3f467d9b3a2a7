#!/usr/bin/env bash
# Lists the include arrows between the folders under src/platform/, one
# line each with its count, and fails when a backend folder includes another
# backend's header: a backend includes only itself, the seams, the support
# libraries (support/, linux_support/) and the one browser driver (cdp/).
# The bundle folders (linux/, null/; win32/ is its own backend) gather
# backends and may include any.
#   backend-includes.sh [--quiet]
set -euo pipefail
cd "$(dirname "$0")/../src/platform"
bundles=" linux null "
allowed=" support linux_support cdp "
arrows=$(for folder in */; do
  from=${folder%/}
  grep -rhoE '#include "platform/[a-z0-9_]+/' "$from" 2>/dev/null |
    sed -E 's|#include "platform/||; s|/$||' | grep -vx "$from" | sed "s|^|$from -> |" || true
done | sort | uniq -c)
[[ ${1:-} == --quiet ]] || { [[ -n $arrows ]] && echo "$arrows"; }
crossing=$(echo "$arrows" | awk -v bundles="$bundles" -v allowed="$allowed" \
  'NF == 4 && index(bundles, " " $2 " ") == 0 && index(allowed, " " $4 " ") == 0')
if [[ -n $crossing ]]; then
  echo "error: backend folders that include another backend's headers:" >&2
  echo "$crossing" >&2
  exit 1
fi
