#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ and runs the whole test suite.
set -euo pipefail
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
