#!/usr/bin/env bash
# Installs what is missing, builds with all cores and runs every test.
# TRELLISOR_SANITIZE=ON builds with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

sanitize=${TRELLISOR_SANITIZE:-OFF}
build=build
[ "$sanitize" = ON ] && build=build-asan
jobs=$(nproc)

cmake -S . -B "$build" -G Ninja -DTRELLISOR_SANITIZE="$sanitize" -DTRELLISOR_BUILD_BENCH=OFF
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" -j "$jobs" --output-on-failure --no-tests=error
