#!/usr/bin/env bash
# Builds the speed measurements in Release (a plain build, no unity batches) and runs the ones the
# README quotes, each against its peer tool, on trees made for them in a scratch folder
# (KAVRIX_BENCH_WORK, else a temporary one removed at the end). KAVRIX_BENCH_FILES sets the size
# of the trees (20,000 files), KAVRIX_BENCH_WALK_FILES the walk's tree sizes, one walk a size
# (default the same; "100000 1000000" for the figures the README gives), KAVRIX_BENCH_DUP_FILES the
# duplicate search's (100,000 files, about 3.6 GB; measured warm, then cold) and KAVRIX_BENCH_ROWS
# the export's rows (1,000,000). A bench that fails is reported and the others still run; the exit
# status says whether any failed. A peer that is missing is said so by its bench, which goes on.
# KAVRIX_BENCH_JOBS caps the build's parallel jobs (all cores).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$ROOT/scripts/deps.sh"
export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
# Peers the benches compare with that the build does not need.
for p in gdu ripgrep; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    SUDO=""; if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "$p" || echo "no $p: its comparison is left out"
  fi
done
BUILD="$ROOT/build-bench"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAVRIX_BUILD_TESTS=OFF -DKAVRIX_BUILD_BENCH=ON
cmake --build "$BUILD" -j "${KAVRIX_BENCH_JOBS:-$(nproc)}"

FILES="${KAVRIX_BENCH_FILES:-20000}"
WALK_FILES="${KAVRIX_BENCH_WALK_FILES:-$FILES}"
ROWS="${KAVRIX_BENCH_ROWS:-1000000}"
DUP_FILES="${KAVRIX_BENCH_DUP_FILES:-100000}"
if [ -n "${KAVRIX_BENCH_WORK:-}" ]; then
  WORK="$KAVRIX_BENCH_WORK"
  mkdir -p "$WORK"
else
  WORK="$(mktemp -d)"
  trap 'rm -rf "$WORK"' EXIT
fi

failed=()
run() {
  echo "==== $*   (load $(cut -d' ' -f1-3 /proc/loadavg))"
  if ! "$BUILD/$1" "${@:2}"; then failed+=("$*"); fi
}

run bench_sort
run bench_grid
run bench_generic_menus
# The same bench on the first `cores` cores only (the peer too), where the machine has them.
run_on() {
  local cores=$1
  shift
  if [ "$cores" -gt "$(nproc)" ]; then return; fi
  echo "==== taskset -c 0-$((cores - 1)) $*   (load $(cut -d' ' -f1-3 /proc/loadavg))"
  if ! taskset -c "0-$((cores - 1))" "$BUILD/$1" "${@:2}"; then failed+=("taskset $cores $*"); fi
}

for n in $WALK_FILES; do
  run bench_walk --make-tree "$WORK/walk-$n" --files "$n"
  run bench_walk --dir "$WORK/walk-$n"
  # The walk with sizes against gdu on 4 and 8 cores (the run above has them all).
  for cores in 4 8; do run_on "$cores" bench_walk --dir "$WORK/walk-$n" --scenario all_with_size --runs 9; done
  run bench_walk --dir "$WORK/walk-$n" --scenario by_type
  run bench_walk --dir "$WORK/walk-$n" --scenario folder_map
  last_walk="$WORK/walk-$n"
done
run bench_folderview --folder-view "$last_walk"
run bench_folderview --folder-map "$last_walk"
run bench_zip --make-tree "$WORK/zip-tree" --files "$FILES"
run bench_zip --dir "$WORK/zip-tree" --out "$WORK/zip-out"
run bench_dups --make-tree "$WORK/dups" --files "$DUP_FILES"
run bench_dups --dir "$WORK/dups"
run bench_dups --dir "$WORK/dups" --cold
run bench_copy --make-tree "$WORK/copy" --files "$FILES"
run bench_copy --dir "$WORK/copy" --work "$WORK/copy-work"
run bench_sync --make-pair "$WORK/sync" --files "$FILES"
run bench_sync --left "$WORK/sync/L" --right "$WORK/sync/R"
run bench_sync --left "$WORK/sync/L" --right "$WORK/sync/R" --content
run bench_sync --small-run
run bench_pending
mkdir -p "$WORK/export" "$WORK/export-bound"
run bench_export --rows "$ROWS" --work "$WORK/export" --stored
run bench_export --rows "$ROWS" --work "$WORK/export-bound"
head -c $((64 * 1024 * 1024)) /dev/urandom >"$WORK/hex.bin"
run bench_viewers --hex-text "$WORK/hex.bin"
truncate -s 4G "$WORK/hex-sparse.bin"
run bench_viewers --hex-open "$WORK/hex-sparse.bin"
run bench_deps --self-check
run bench_explorer --thumbs "$WORK/thumbs"

if [ ${#failed[@]} -gt 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
