#!/usr/bin/env bash
# Installs what is missing, then:
#  1. builds everything once, in unity batches, with AddressSanitizer (leak detection on) and
#     UndefinedBehaviorSanitizer (build-test/, or KAVRIX_TEST_BUILD);
#  2. compiles every source file of the program on its own, without unity batches and without
#     code generation (target check_alone of the same folder), so a file that only compiles beside
#     the files of its batch fails; at low priority beside the tests, whose waits leave cores idle.
#     Files none of whose text changed since the commit in .ci/checked-alone (a run that compiled
#     every file alone) are not compiled again: scripts/alone_targets.py says which, and why;
#  3. runs every test on its own under CTest, then each test program whole, once, as tests that
#     pass alone can still disturb each other; all under the sanitizers: any report fails.
# Extra arguments go to CTest. (--sanitize is accepted for older callers: every run is one.)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/deps.sh"
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros
JOBS="${KAVRIX_TEST_JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 TZ=UTC

if [ "${1:-}" = "--sanitize" ]; then shift; fi

# Runs the given test programs of the current folder whole, $JOBS at a time, each with its output
# in PROGRAM.log of the folder $1; touches PROGRAM.failed there for each that failed.
run_whole() {
  local logs="$1"
  shift
  printf '%s\n' "$@" | xargs -P "$JOBS" -I{} sh -c \
    'if ./"$2" >"$1/$2.log" 2>&1; then echo "whole run passed: $2"; else echo "whole run FAILED: $2"; touch "$1/$2.failed"; fi' \
    sh "$logs" {}
}

# Prints the log of every program of the whole runs that failed; fails if any did.
report_whole() {
  local logs="$1"
  shift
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

step() { echo "==== $* ($(date -u +%H:%M:%S))"; }

BUILD="${KAVRIX_TEST_BUILD:-$ROOT/build-test}"
SAN_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
status=0

step "sanitizer build"
cmake -S "$ROOT" -B "$BUILD" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DCMAKE_CXX_FLAGS="$SAN_FLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
  -DKAVRIX_BUILD_TESTS=ON -DKAVRIX_CHECK_ALONE=ON
# Test discovery runs each program while building: no leak report there, only in the runs below.
ASAN_OPTIONS=detect_leaks=0 cmake --build "$BUILD" -j "$JOBS"

step "each source file compiled on its own (beside the tests, at low priority)"
alone_log="$BUILD/check-alone.log"
# Every file, or those whose text or headers changed since a commit where every file passed.
mapfile -t alone_targets < <(python3 "$ROOT/scripts/alone_targets.py" "$ROOT" "$BUILD")
alone_pid=
if [ "${#alone_targets[@]}" -gt 0 ]; then
  nice -n 19 ninja -C "$BUILD" -j "$JOBS" -k 0 "${alone_targets[@]}" >"$alone_log" 2>&1 &
  alone_pid=$!
fi

# Every fork of a sanitized process copies its shadow mappings: the kill test's random moments
# take half their usual rounds here (its kills at every call in turn are all made).
export KAVRIX_KILL_ROUNDS="${KAVRIX_KILL_ROUNDS:-2}"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Only leaks inside system libraries are listed there; every report from our code fails.
export LSAN_OPTIONS="suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0"

step "each test alone"
# The window walks and the closes at each yield (a command run again for each of its yields) take
# minutes under the sanitizers: they run once, in their program's whole run, where a window one of
# them leaves behind would also disturb the tests after it.
(cd "$BUILD" && ctest --output-on-failure -j "$JOBS" --timeout 300 -E 'WindowLayout\.EveryWindowAt|YieldClose' "$@") || status=1

step "each test program whole"
# After the single tests, not beside them: tests that wait on time slices and other processes
# must not share the cores with a second run. The two longest first: the others fit beside them.
mapfile -t programs < <(cd "$BUILD" && { ls test_yieldclose test_shell 2>/dev/null; ls test_* 2>/dev/null | grep -E '^test_[a-z]+$' | grep -vx -e test_shell -e test_yieldclose; } || true)
whole_logs="$BUILD/whole-run"
rm -rf "$whole_logs"
mkdir -p "$whole_logs"
(cd "$BUILD" && run_whole "$whole_logs" "${programs[@]}")
report_whole "$whole_logs" "${programs[@]}" || status=1

step "waiting for the compile-alone check"
if [ -z "$alone_pid" ] || wait "$alone_pid"; then
  echo "compiled alone: every source file checked"
else
  status=1
  grep -E -A30 'does not compile on its own' "$alone_log" | head -400 || tail -100 "$alone_log"
  echo "compiled alone: $(grep -c 'does not compile on its own' "$alone_log" || true) files failed"
fi

step "done, status $status"
exit "$status"
