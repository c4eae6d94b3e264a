#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ (the benchmarks of build/bin/*_bench too) and runs
# the whole test suite; exits non-zero when a test fails.
#
#   ./test.sh        (MW_JOBS=N limits the parallel build and test jobs; ./test.sh --help prints this)
set -euo pipefail
usage() { sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'; }
case "${1:-}" in
  "") ;;
  -h|--help) usage; exit 0 ;;
  *) echo "test.sh: unknown argument $1" >&2; usage >&2; exit 2 ;;
esac
cd "$(dirname "$0")"

./scripts/install-deps.sh

jobs=${MW_JOBS:-$(nproc 2>/dev/null || echo 2)}
start=$(date +%s)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
built=$(date +%s)
echo "build: $((built - start)) s"

set +e
(cd build && ctest -j "$jobs" --output-on-failure --timeout 600 2>&1 | tee ctest.log)
status=${PIPESTATUS[0]}
set -e
done_at=$(date +%s)
echo "tests: $((done_at - built)) s"
grep -E 'tests passed|tests failed' build/ctest.log | tail -n 1 || true
exit "$status"
