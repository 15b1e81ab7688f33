#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: each test on its own under
# CTest, then each test program whole, once, as tests that pass alone can still disturb each other.
# Extra arguments go to CTest.
#
# --sanitize: builds the libraries and the test programs of core, platform, search and files with
# AddressSanitizer (leak detection on) and UndefinedBehaviorSanitizer in their own build folder
# (build-asan/, or KAVRIX_ASAN_BUILD) and runs each of those programs whole; any report fails.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/deps.sh"
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros
JOBS="${KAVRIX_TEST_JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 TZ=UTC

SANITIZE=0
if [ "${1:-}" = "--sanitize" ]; then
  SANITIZE=1
  shift
fi

# Runs the given test programs of a build folder whole, $JOBS at a time, each with its output in
# a log beside it; prints the log of every program that failed and fails if any did.
run_whole() {
  local build="$1"
  shift
  local logs="$build/whole-run"
  rm -rf "$logs"
  mkdir -p "$logs"
  printf '%s\n' "$@" | xargs -P "$JOBS" -I{} sh -c \
    'cd "$1" && if ./"$2" >"$3/$2.log" 2>&1; then echo "whole run passed: $2"; else echo "whole run FAILED: $2"; touch "$3/$2.failed"; fi' \
    sh "$build" {} "$logs"
  local failed=0
  for t in "$@"; do
    if [ -e "$logs/$t.failed" ]; then
      failed=1
      echo "===== $t (whole run) ====="
      grep -E -A40 '^\[  FAILED  \]|ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY:' "$logs/$t.log" | head -400 || tail -100 "$logs/$t.log"
    fi
  done
  return "$failed"
}

if [ "$SANITIZE" = 0 ]; then
  BUILD="${KAVRIX_TEST_BUILD:-$ROOT/build-test}"
  cmake -S "$ROOT" -B "$BUILD" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g0" \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
    -DKAVRIX_BUILD_TESTS=ON
  cmake --build "$BUILD" -j "$JOBS"
  status=0
  (cd "$BUILD" && ctest --output-on-failure -j "$JOBS" --timeout 300 "$@") || status=1
  mapfile -t programs < <(cd "$BUILD" && ls test_* 2>/dev/null | grep -E '^test_[a-z]+$' || true)
  run_whole "$BUILD" "${programs[@]}" || status=1
  exit "$status"
fi

# ---- sanitizer run ----
BUILD="${KAVRIX_ASAN_BUILD:-$ROOT/build-asan}"
SAN_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S "$ROOT" -B "$BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_CXX_FLAGS="$SAN_FLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
  -DKAVRIX_BUILD_TESTS=ON
wanted=(test_core test_platform test_search test_files)
targets=()
for t in "${wanted[@]}"; do
  # One test program per source folder that has tests (the rule of CMakeLists.txt).
  if compgen -G "$ROOT/tests/${t#test_}/*.cpp" >/dev/null; then targets+=("$t"); fi
done
# Test discovery runs each program while building: no leak report there, only in the runs below.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$BUILD" -j "$JOBS" --target "${targets[@]}"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
run_whole "$BUILD" "${targets[@]}"
