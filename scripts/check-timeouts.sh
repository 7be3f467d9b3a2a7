#!/usr/bin/env bash
# Fails, naming them, when a test of a build has no TIMEOUT of its own:
# a hang must fail with a message in minutes, not eat CI's hours.
#   scripts/check-timeouts.sh [build dir, default build/]
set -euo pipefail
build=${1:-$(dirname "$0")/../build}
ctest --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, sys
tests = json.load(sys.stdin)["tests"]
missing = [t["name"] for t in tests
           if not any(p["name"] == "TIMEOUT" for p in t.get("properties", []))]
for name in missing:
    print(name, file=sys.stderr)
if missing:
    sys.exit(f"error: {len(missing)} of {len(tests)} tests have no TIMEOUT (set_tests_properties)")
print(f"timeouts: each of the {len(tests)} tests has its own")
'
