#!/usr/bin/env bash
# Fails, naming them, for tests of a build that have no TIMEOUT of their own
# (a hang must fail with a message in minutes, not eat CI's hours) or whose
# name ends in a bare case number (a parameterized table without a name
# generator; see tests/support/case_names.h).
#   scripts/check-tests.sh [build dir, default build/]
set -euo pipefail
build=${1:-$(dirname "$0")/../build}
ctest --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, re, sys
tests = json.load(sys.stdin)["tests"]
untimed = [t["name"] for t in tests
           if not any(p["name"] == "TIMEOUT" for p in t.get("properties", []))]
numbered = [t["name"] for t in tests if re.search(r"/[0-9]+$", t["name"])]
for name in untimed:
    print("no TIMEOUT:", name, file=sys.stderr)
for name in numbered:
    print("named by its number:", name, file=sys.stderr)
if untimed or numbered:
    sys.exit(f"error: of {len(tests)} tests, {len(untimed)} have no TIMEOUT "
             f"(set_tests_properties) and {len(numbered)} are named by their number")
print(f"tests: each of the {len(tests)} has its own timeout and a name")
'
