#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the sample databases shipped with it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DTRELLISOR_BUILD_BENCH=OFF
# The program's target also puts the sample databases, the property-library stand-ins with their
# fluid folders and ProductCorrections.ini beside it.
cmake --build build -j "$(nproc)" --target trellisor
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<'TEXT'
There is no display to show the window on. Start it on a virtual display (apt-get install xvfb):
    xvfb-run -a bash scripts/run.sh
or offscreen, where nothing is shown and the program runs until it is stopped:
    QT_QPA_PLATFORM=offscreen bash scripts/run.sh
TEXT
  exit 1
fi
exec build/hierarchy/trellisor
