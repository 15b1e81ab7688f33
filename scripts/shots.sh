#!/usr/bin/env bash
# Writes a picture of every window the menus and the left bar reach into DIR: one PNG per window,
# named by the captions that opened it and the screen size, drawn offscreen with the system fonts
# at two screen sizes and at the client areas a window manager leaves on them.
# With --wm the windows are drawn on a virtual X screen of each size under a window manager
# (openbox), the main window maximised into the client area the manager leaves it.
# Builds the test program that opens them, in KAVRIX_BUILD when set, else in build-test/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WM=0
if [ "${1:-}" = "--wm" ]; then
  WM=1
  shift
fi
if [ $# -ne 1 ]; then
  echo "usage: $0 [--wm] DIR" >&2
  exit 2
fi
mkdir -p "$1"
DIR="$(cd "$1" && pwd)"
if [ "$WM" = 1 ]; then "$ROOT/scripts/deps.sh" openbox; else "$ROOT/scripts/deps.sh"; fi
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
# Leaks the system libraries keep until the process ends are the tests' own known ones.
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"

# The X server and window manager of one managed run; both are ended by their ids.
XPID="" WMPID=""
stop_display() {
  if [ -n "$WMPID" ]; then kill "$WMPID" 2>/dev/null || true; wait "$WMPID" 2>/dev/null || true; fi
  if [ -n "$XPID" ]; then kill "$XPID" 2>/dev/null || true; wait "$XPID" 2>/dev/null || true; fi
  XPID="" WMPID=""
}
trap stop_display EXIT
start_display() {
  local size="$1" n
  for n in $(seq 91 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then break; fi
  done
  Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  XPID=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  openbox >/dev/null 2>&1 &
  WMPID=$!
  sleep 1
}

status=0
# One run per screen size; a run that ends early is tried again, up to three times. Offscreen,
# the window is also drawn at the client areas a window manager leaves on those screens.
sizes="1024x768 1920x1080"
if [ "$WM" = 0 ]; then sizes="$sizes 1024x740 1920x1050"; fi
for size in $sizes; do
  for attempt in 1 2 3; do
    rc=0
    if [ "$WM" = 1 ]; then
      start_display "$size"
      (cd "$BUILD" && QT_QPA_PLATFORM=xcb KAVRIX_SHOTS_WM=1 LANG=C.UTF-8 TZ=UTC KAVRIX_SHOTS_DIR="$DIR" \
        ./test_shell --gtest_filter="WindowLayout.*EveryWindowAt$size" --gtest_also_run_disabled_tests --gtest_brief=1) || rc=$?
      stop_display
    else
      (cd "$BUILD" && QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 TZ=UTC KAVRIX_SHOTS_DIR="$DIR" \
        ./test_shell --gtest_filter="WindowLayout.*EveryWindowAt$size" --gtest_also_run_disabled_tests --gtest_brief=1) || rc=$?
    fi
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
