#!/usr/bin/env bash
# Runs the whole suite several times in a row on a loaded machine, as CI's shared machines are: beside the
# tests it keeps busy processes of its own (twice the core count unless told), ends them by their process
# ids, and lists every test that failed in any run with the run's number. Exits non-zero when one did.
#
#   scripts/stress-check.sh [--runs N] [--san] [-jN] [--load N] [--fresh]
#
#   --runs N   runs of the suite (3)
#   --san      the clang build with the address and undefined-behaviour sanitizers (build-san/), else the
#              g++ build of ./test.sh (build/)
#   -jN        parallel tests, and build jobs (the core count)
#   --load N   busy processes beside the tests (twice the core count; 0 for none)
#   --fresh    first scripts/fresh-machine-check.sh (as root) on the committed tree, with -jN: needed before
#              a stop that changed install-deps.sh, a program a test runs, or the README's checked blocks
set -euo pipefail
cd "$(dirname "$0")/.."

cores=$(nproc 2>/dev/null || echo 2)
runs=3
jobs=$cores
load=$((2 * cores))
san=0
fresh=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --runs=*) runs=${1#--runs=}; shift ;;
    --san) san=1; shift ;;
    --fresh) fresh=1; shift ;;
    --load) load=$2; shift 2 ;;
    --load=*) load=${1#--load=}; shift ;;
    -j*) jobs=${1#-j}; shift ;;
    -h|--help) sed -n "2,14p" "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "stress-check: unknown option $1" >&2; sed -n "2,14p" "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
  esac
done

if [ "$fresh" = 1 ]; then
  # A new machine has only what install-deps.sh gives it; this machine's own packages hide what it misses.
  echo "stress-check: the suite on a fresh machine first (scripts/fresh-machine-check.sh -j$jobs)"
  if ! ./scripts/fresh-machine-check.sh "-j$jobs"; then
    echo "stress-check: the fresh-machine check failed; its lines above say which tests" >&2
    exit 1
  fi
fi

./scripts/install-deps.sh $([ "$san" = 1 ] && echo --clang)

if [ "$san" = 1 ]; then
  build=build-san
  CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DMW_SANITIZE=ON -DMW_WARNINGS_AS_ERRORS=ON >/dev/null
else
  build=build
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "$jobs"

busy=()
stop_load() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${busy[@]}"; do wait "$pid" 2>/dev/null || true; done
  busy=()
}
trap stop_load EXIT
trap 'stop_load; exit 130' INT TERM

logs="$build/stress"
mkdir -p "$logs"
failures="$logs/failures.txt"
: >"$failures"
echo "stress-check: $runs runs of the suite in $build with ctest -j$jobs beside $load busy processes on $cores cores"
for run in $(seq 1 "$runs"); do
  for _ in $(seq 1 "$load"); do
    sh -c 'while :; do :; done' &
    busy+=("$!")
  done
  start=$(date +%s)
  set +e
  (cd "$build" && ctest -j "$jobs" --timeout 600 --output-on-failure) >"$logs/run-$run.log" 2>&1
  status=$?
  set -e
  stop_load
  summary=$(grep -E 'tests passed|tests failed' "$logs/run-$run.log" | tail -n 1 || true)
  echo "run $run: exit $status, $(( $(date +%s) - start )) s, ${summary:-no summary} (log: $logs/run-$run.log)"
  # ctest lists each failed test as "  <number> - <name> (Failed)" after "The following tests FAILED:".
  sed -n '/The following tests FAILED:/,$p' "$logs/run-$run.log" | grep -E '^[[:space:]]+[0-9]+ - ' |
    sed "s/^[[:space:]]*/run $run: /" >>"$failures" || true
  if [ "$status" -ne 0 ] && ! grep -q "^run $run: " "$failures"; then
    echo "run $run: ctest exited $status without naming a failed test" >>"$failures"
  fi
done

if [ -s "$failures" ]; then
  echo "stress-check: failed:"
  cat "$failures"
  exit 1
fi
echo "stress-check: every test passed in all $runs runs"
