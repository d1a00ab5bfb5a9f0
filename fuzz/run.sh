#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) when needed and runs
# each one for SECONDS (default 60). Exits non-zero when a target crashed, hung
# or ran out of memory, or when a kept regression input fails again.
#   fuzz/run.sh [SECONDS]
# Environment: KORVALIN_FUZZ_BUILD (build folder, default build-fuzz),
#              KORVALIN_FUZZ_TARGETS (space-separated subset of the targets).
set -uo pipefail

SECONDS_PER_TARGET=${1:-60}
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ROOT=$(dirname "$HERE")
BUILD=${KORVALIN_FUZZ_BUILD:-$ROOT/build-fuzz}
TARGETS=${KORVALIN_FUZZ_TARGETS:-fuzz_data_file fuzz_settings_file fuzz_rtf fuzz_abc}
CXX_COMPILER=${KORVALIN_FUZZ_CXX:-clang++-14}
JOBS=${JOBS:-$(nproc)}

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$HERE" -B "$BUILD" -DCMAKE_CXX_COMPILER="$CXX_COMPILER" >/dev/null || exit 1
fi
cmake --build "$BUILD" -j "$JOBS" --target $TARGETS >/dev/null || {
  echo "The fuzz targets did not build." >&2
  exit 1
}

SEEDS=$(mktemp -d)
trap 'rm -rf "$SEEDS"' EXIT

# Seeds: the small files kept in fuzz/corpus, plus the bundled files when present.
seed_folder() {
  local target=$1 dir="$SEEDS/$1"
  mkdir -p "$dir"
  cp "$HERE/corpus/$target/"* "$dir/" 2>/dev/null
  case $target in
    fuzz_data_file)
      local n=0
      for dat in "$ROOT"/build/bin/Korvalin.dat "$ROOT"/build-test/bin/Korvalin.dat; do
        [ -f "$dat" ] && cp "$dat" "$dir/bundled-$((n++)).dat"
      done ;;
    fuzz_rtf)
      cp "$ROOT"/data/hilfe.rtf "$ROOT"/data/info.rtf "$dir/" 2>/dev/null ;;
    fuzz_abc)
      ls "$ROOT"/data/songs/*.abc 2>/dev/null | awk 'NR % 6 == 1' | xargs -r cp -t "$dir/" ;;
  esac
  echo "$dir"
}

status=0
printf '%-20s %12s  %s\n' target executions result
for target in $TARGETS; do
  binary="$BUILD/$target"
  work="$BUILD/corpus/$target"
  artifacts="$BUILD/artifacts/$target"
  log="$BUILD/logs/$target.log"
  mkdir -p "$work" "$artifacts" "$(dirname "$log")"

  # Inputs that once crashed must keep passing.
  regressions=("$HERE/regressions/$target/"*)
  if [ -e "${regressions[0]}" ] && ! "$binary" "${regressions[@]}" >"$BUILD/logs/$target.regressions.log" 2>&1; then
    printf '%-20s %12s  %s\n' "$target" - "A KEPT REGRESSION INPUT FAILS (see $BUILD/logs/$target.regressions.log)"
    status=1
  fi

  seeds=$(seed_folder "$target")
  "$binary" "$work" "$seeds" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" >"$log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  [ -n "$runs" ] || runs=$(grep -oE '^#[0-9]+' "$log" | tail -1 | tr -d '#')
  if [ $rc -eq 0 ]; then
    result="no crash"
  else
    status=1
    finding=$(grep -oE 'ERROR: libFuzzer: [a-z-]+|ERROR: AddressSanitizer: [a-z-]+|runtime error: .*' "$log" | head -1)
    input=$(grep -oE "(crash|timeout|oom|leak|slow-unit)-[0-9a-f]+" "$log" | head -1)
    result="FAILED (exit $rc): ${finding:-see log}; input $artifacts/${input:-?}; log $log"
  fi
  printf '%-20s %12s  %s\n' "$target" "${runs:-?}" "$result"
done
exit $status
