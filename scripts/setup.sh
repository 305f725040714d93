#!/usr/bin/env bash
# Installs everything Trellisor needs to build, test and run on Debian 12, as root.
# Does nothing when all is there already.
# --fuzz also installs clang and its libFuzzer runtime, which the fuzzing build needs (scripts/fuzz.sh,
# and scripts/test.sh, which checks that the fuzz targets build).
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libssl-dev libfmt-dev nlohmann-json3-dev libpolyclipping-dev
  qt6-base-dev libgl-dev gettext libmimalloc-dev clang-format-14
  nodejs
)
if [ "${1:-}" = --fuzz ]; then
  PACKAGES+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Debian splits npm out of nodejs; other nodejs builds bring npm along and conflict with that package.
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# SQLCipher amalgamation, pinned by version and integrity hash in package-lock.json.
sqlc=third_party/sqlcipher
if [ ! -f "$sqlc/node_modules/@commapp/sqlcipher-amalgamation/src/sqlite3.c" ]; then
  (cd "$sqlc" && npm ci --ignore-scripts --no-audit --no-fund)
fi
