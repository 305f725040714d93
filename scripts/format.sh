#!/usr/bin/env bash
# Lays out every C++ file of the project as .clang-format says (clang-format 14, the version Debian 12
# ships: another version lays out some lines differently). --check changes nothing and fails, naming the
# files, when one is not laid out so; the test run calls it that way.
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
mode=(-i)
[ "${1:-}" = --check ] && mode=(--dry-run -Werror)
# Build folders hold generated sources and third_party/ is not ours.
find . \( -name 'build*' -o -name third_party -o -name '.*' ! -name . \) -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -r -n 50 -P "$(nproc)" "$format" "${mode[@]}"
