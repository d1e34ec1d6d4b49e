#!/bin/sh
# Runs each fuzz target for a while, one after the other, on corpora that start from the core's own outputs.
#   scripts/fuzz.sh BUILD SECONDS TARGET...
# The corpora grow in BUILD/fuzzing/corpus; an input that fails is left in BUILD/fuzzing/findings/TARGET.
set -eu
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/.." && pwd)/fuzz/lsan.supp:print_suppressions=0"
build=$(realpath "$1")
seconds=$2
shift 2
work=$build/fuzzing
source=$(cd "$(dirname "$0")/.." && pwd)

rm -rf "$work/seeds" "$work/office"
"$build/bin/ducthost" "$source/examples/office.duct" --out "$work/office" >/dev/null
"$build/bin/fuzz_seeds" "$work/seeds"
cp "$work"/office/*.drawing "$work/seeds/drawing_file/"

failed=
for target in "$@"; do
  mkdir -p "$work/corpus/$target" "$work/findings/$target"
  dictionary=
  for file in "$source/fuzz/$target.dict" "$work/seeds/$target.dict"; do
    [ -f "$file" ] && dictionary="-dict=$file"
  done
  echo "Fuzzing $target for $seconds s"
  # A step that takes ten seconds counts as a hang.
  if ! "$build/bin/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="$work/findings/$target/" $dictionary "$work/corpus/$target" "$work/seeds/$target" \
      >"$work/$target.log" 2>&1; then
    failed="$failed $target"
  fi
  grep -E "^stat::number_of_executed_units|^Done" "$work/$target.log" || true
done
if [ -n "$failed" ]; then
  echo "Found faults in:$failed; see $work/findings and $work/<target>.log" >&2
  exit 1
fi
