#!/usr/bin/env bash
# Fuzzes one reader with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.
#   bash scripts/fuzz.sh                      lists the fuzz targets
#   bash scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options...]
# TARGET is a reader's name (DataStorage, IniFile, ...); SECONDS defaults to 600. The build (clang,
# in build-fuzz/) starts from the reader's seed corpus in <folder>/fuzz/corpus/TARGET/, which it only
# reads: new inputs go to build-fuzz/corpus/TARGET/, a failing input to build-fuzz/artifacts/TARGET/.
# FUZZ_JOBS=N runs N fuzzing processes on the same corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --fuzz

build=build-fuzz
mkdir -p "$build"
# Several runs of this script may share the build; they configure and build one at a time.
exec 9>"$build/.fuzz-build-lock"
flock 9
cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELLISOR_FUZZ=ON -DTRELLISOR_BUILD_TESTS=OFF \
  -DTRELLISOR_BUILD_BENCH=OFF >/dev/null

list="$build/fuzz-targets.txt"
if [ $# -eq 0 ]; then
  cut -f1 "$list"
  exit 0
fi
target=$1
seconds=${2:-600}
shift $(( $# >= 2 ? 2 : 1 ))
line=$(awk -F'\t' -v t="$target" '$1 == t { print; exit }' "$list")
if [ -z "$line" ]; then
  echo "No fuzz target \"$target\"; the targets are:" >&2
  cut -f1 "$list" >&2
  exit 1
fi
seeds=$(cut -f2 <<<"$line")
dict=$(cut -f3 <<<"$line")

cmake --build "$build" --target "fuzz_$target"
flock -u 9
program=$(find "$build" -type f -name "fuzz_$target" -perm -u+x | head -n 1)
corpus="$build/corpus/$target"
artifacts="$build/artifacts/$target"
mkdir -p "$corpus" "$artifacts"
options=(-max_total_time="$seconds" -artifact_prefix="$artifacts/" -print_final_stats=1)
[ -n "$dict" ] && options+=(-dict="$dict")
[ -n "${FUZZ_JOBS:-}" ] && options+=(-jobs="$FUZZ_JOBS" -workers="$FUZZ_JOBS")
exec "$program" "${options[@]}" "$@" "$corpus" "$seeds"
