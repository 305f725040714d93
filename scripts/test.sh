#!/usr/bin/env bash
# Installs what is missing, checks the layout of the C++ files, builds with all cores and runs every
# test, then builds the fuzz targets as scripts/fuzz.sh does (clang with libFuzzer) and runs each once
# over its seed corpus, so that a change that breaks the fuzzing build fails here.
# TRELLISOR_SANITIZE=ON builds with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --fuzz

# Every C++ file laid out as .clang-format says (scripts/format.sh lays them out).
bash scripts/format.sh --check

sanitize=${TRELLISOR_SANITIZE:-OFF}
build=build
[ "$sanitize" = ON ] && build=build-asan
jobs=$(nproc)

cmake -S . -B "$build" -G Ninja -DTRELLISOR_SANITIZE="$sanitize" -DTRELLISOR_BUILD_BENCH=OFF
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" -j "$jobs" --output-on-failure --no-tests=error

# Unoptimised and only the fuzz targets with what they link: this is a check that they build and
# pass their corpora, not a fuzzing run (scripts/fuzz.sh is that).
fuzz=build-fuzz-check
cmake -S . -B "$fuzz" -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=None -DTRELLISOR_FUZZ=ON -DTRELLISOR_BUILD_TESTS=OFF -DTRELLISOR_BUILD_BENCH=OFF
cmake --build "$fuzz" -j "$jobs" --target fuzz_targets
ctest --test-dir "$fuzz" -j "$jobs" --output-on-failure --no-tests=error
