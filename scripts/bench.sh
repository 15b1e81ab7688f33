#!/usr/bin/env bash
# Builds the speed measurements in Release and runs them.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/deps.sh"
# Peers the benches compare with that the build does not need.
for p in gdu; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    SUDO=""; if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "$p" || echo "no $p: its comparison is left out"
  fi
done
BUILD="$ROOT/build-bench"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVRIX_BUILD_TESTS=OFF -DKAVRIX_BUILD_BENCH=ON
cmake --build "$BUILD" -j "$(nproc)"
for b in "$BUILD"/bench_*; do [ -x "$b" ] && "$b"; done
