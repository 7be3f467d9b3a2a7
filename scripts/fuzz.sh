#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs them.
#
#   scripts/fuzz.sh                 each target over its seed corpus once (seconds)
#   scripts/fuzz.sh --minutes 10    each target fuzzed for 10 minutes, one after another
#   scripts/fuzz.sh --minutes 10 cdp    only the targets named
#
# A crash leaves its input in build-fuzz/crashes/. New inputs a timed run
# finds go to build-fuzz/corpus/, not to the seeds in fuzz/corpus/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)

# ---------------------------------------------------------------------------
# Targets known to crash on seeds of fuzz/corpus/ until the fault they show
# is mended. The corpus run reports them and goes on; once such a target
# passes, the run fails until its name is taken out of this list.
expected_to_crash=()
# ---------------------------------------------------------------------------

targets=(number_reader shortcut_reader cdp)
minutes=0
if [[ "${1:-}" == "--minutes" ]]; then
  minutes=${2:?"--minutes needs a number"}
  shift 2
fi
[[ $# -gt 0 ]] && targets=("$@")

build="$root/build-fuzz"
configure=()
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  command -v ninja >/dev/null && configure=(-G Ninja)
  configure+=(-DCMAKE_CXX_COMPILER=clang++)
fi
if command -v ccache >/dev/null && ! grep -q '^CMAKE_CXX_COMPILER_LAUNCHER:' "$build/CMakeCache.txt" 2>/dev/null; then
  configure+=(-DCMAKE_CXX_COMPILER_LAUNCHER="$(command -v ccache)")
fi
[[ ${#configure[@]} -eq 0 ]] || cmake -S "$root/fuzz" -B "$build" "${configure[@]}" >/dev/null
nice cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/%/_fuzzer}"

# Leaks count as findings; a timed run also stops at the first slow input.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

is_expected_to_crash() {
  local name
  for name in "${expected_to_crash[@]}"; do [[ "$name" == "$1" ]] && return 0; done
  return 1
}

failed=()
for target in "${targets[@]}"; do
  seeds="$root/fuzz/corpus/$target"
  crashes="$build/crashes/$target"
  mkdir -p "$crashes"
  options=(-artifact_prefix="$crashes/" -print_final_stats=1)
  if [[ "$minutes" -gt 0 ]]; then
    found="$build/corpus/$target"
    mkdir -p "$found"
    echo "== $target: fuzzing for $minutes minutes"
    findings() { find "$crashes" -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' | wc -l; }
    before=$(findings)
    status=0
    if is_expected_to_crash "$target"; then
      # Started again after each crash until the time is up, from the inputs
      # found so far, without the seeds known to crash (named crash-*).
      find "$seeds" -type f ! -name 'crash-*' -exec cp -n {} "$found/" \;
      end=$((SECONDS + minutes * 60))
      while ((SECONDS < end)); do
        nice "$build/${target}_fuzzer" "${options[@]}" -max_total_time=$((end - SECONDS)) \
          -timeout=10 -rss_limit_mb=2048 "$found" || true
      done
    else
      nice "$build/${target}_fuzzer" "${options[@]}" -max_total_time=$((minutes * 60)) \
        -timeout=10 -rss_limit_mb=2048 "$found" "$seeds" || status=$?
    fi
    after=$(findings)
    echo "== $target: $((after - before)) new findings in $crashes"
    [[ $after -gt $before ]] && status=1
  else
    echo "== $target: over its seeds"
    status=0
    "$build/${target}_fuzzer" "${options[@]}" -runs=0 "$seeds" >"$crashes/last-run.log" 2>&1 ||
      status=$?
    [[ $status -ne 0 ]] && tail -n 40 "$crashes/last-run.log"
  fi

  if [[ $status -eq 0 ]] && is_expected_to_crash "$target"; then
    echo "error: $target no longer crashes: take it out of expected_to_crash in $0" >&2
    failed+=("$target")
  elif [[ $status -ne 0 ]] && is_expected_to_crash "$target"; then
    echo "== $target crashed, as it is known to (expected_to_crash in $0)"
  elif [[ $status -ne 0 ]]; then
    failed+=("$target")
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "error: fuzz targets failed: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz targets: no unexpected crash in ${targets[*]}"
