#!/usr/bin/env bash
# Writes a picture of every window the menus and the left bar reach into DIR: one PNG per window,
# named by the captions that opened it and the screen size, drawn offscreen with the system fonts.
# Builds the test program that opens them, in KAVRIX_BUILD when set, else in build-test/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [ $# -ne 1 ]; then
  echo "usage: $0 DIR" >&2
  exit 2
fi
mkdir -p "$1"
DIR="$(cd "$1" && pwd)"
"$ROOT/scripts/deps.sh"
BUILD="${KAVRIX_BUILD:-$ROOT/build-test}"
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros
if [ -f "$BUILD/CMakeCache.txt" ]; then
  # A program build folder gets the tests switched on; its other settings stay.
  cmake -S "$ROOT" -B "$BUILD" -DKAVRIX_BUILD_TESTS=ON >/dev/null
else
  cmake -S "$ROOT" -B "$BUILD" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g0" \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
    -DKAVRIX_BUILD_TESTS=ON >/dev/null
fi
cmake --build "$BUILD" -j "$(nproc)" --target test_shell
status=0
# One run per screen size; a run that ends early is tried again, up to three times.
for size in 1024x768 1920x1080; do
  for attempt in 1 2 3; do
    rc=0
    (cd "$BUILD" && QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 TZ=UTC KAVRIX_SHOTS_DIR="$DIR" \
      ./test_shell --gtest_filter="WindowLayout.*EveryWindowAt$size" --gtest_also_run_disabled_tests --gtest_brief=1) || rc=$?
    # 0: no offence; 1: offences reported; anything else: the run ended early.
    if [ "$rc" -le 1 ]; then break; fi
    echo "the $size run ended early (status $rc); trying again" >&2
  done
  if [ "$rc" -ne 0 ]; then status=$rc; fi
done
count=$(find "$DIR" -maxdepth 1 -name '*.png' | wc -l)
echo "$count pictures in $DIR"
# The pictures are written even when the layout check finds offences; it reports them above.
if [ "$count" -eq 0 ]; then exit 1; fi
exit "$status"
