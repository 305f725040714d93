#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the sample databases shipped with it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DTRELLISOR_BUILD_TESTS=OFF -DTRELLISOR_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)"
exe=build/hierarchy/trellisor
if [ ! -x "$exe" ]; then
  echo "The Trellisor program is not part of this build yet: only the component model libraries are." >&2
  exit 1
fi
exec "$exe"
