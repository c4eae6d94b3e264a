#!/usr/bin/env bash
# What a clean build and the whole suite cost on this machine: takes the committed tree (HEAD, as a clean
# clone has it) into a folder of its own, configures, builds and runs ctest there with a cache of its own,
# then builds once more from clean against that cache.
#
#   scripts/build-cost.sh [-jN] [--san] [folder]   (default: all cores, /tmp/mixweaver-build-cost)
#
# --san measures the clang configuration with the sanitizers (and warnings as errors) in place of g++.
# Prints the build's wall and CPU time (user + system of every step), the test run's wall time, the five
# slowest build steps and tests, the build folder's size and the cache's hit rate on the second build.
set -eu  # no pipefail: "sort | head" ends sort early on purpose
cd "$(dirname "$0")/.."
source_dir=$(pwd)

jobs=$(nproc 2>/dev/null || echo 2)
folder=/tmp/mixweaver-build-cost
san=0
for arg in "$@"; do
  case "$arg" in
    -j*) jobs=${arg#-j} ;;
    --san) san=1 ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "build-cost: unknown option $arg" >&2; sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
    *) folder=$arg ;;
  esac
done
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "build-cost: -j needs a whole number of jobs, e.g. -j2" >&2
  exit 2
fi

if [ "$san" = 1 ]; then ./scripts/install-deps.sh --clang; else ./scripts/install-deps.sh; fi
build="$folder/build"
export CCACHE_DIR="$folder/ccache"
rm -rf "$folder"
mkdir -p "$folder/src"
git archive HEAD | tar -x -C "$folder/src"
source_dir="$folder/src"

TIMEFORMAT='%R %U %S'
timed() {  # timed OUT_VAR command...: wall, user and system seconds of the command and its children
  local out=$1
  shift
  local t
  { t=$( { time "$@" >>"$folder/log" 2>&1; } 2>&1 ); } || { echo "build-cost: '$*' failed, see $folder/log" >&2; exit 1; }
  printf -v "$out" '%s' "$t"
}

configure_and_build() {
  if [ "$san" = 1 ]; then
    CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build" -G Ninja -DMW_SANITIZE=ON -DMW_WARNINGS_AS_ERRORS=ON >/dev/null
  else
    cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi && cmake --build "$build" -j "$jobs"
}

ccache -z >/dev/null
timed first configure_and_build
read -r build_wall build_user build_sys <<<"$first"
slowest_steps=$(awk 'NR > 1 { printf "%8.1f s  %s\n", ($2 - $1) / 1000, $4 }' "$build/.ninja_log" | sort -rn | head -n 5)
size=$(du -sh "$build" | cut -f1)

set +e
TIMEFORMAT='%R'
test_wall=$( { time (cd "$build" && ctest -j "$jobs" --timeout 600 >"$folder/ctest.log" 2>&1); } 2>&1 )
test_status=$?
set -e
slowest_tests=$(sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) \.+ *[A-Za-z*]+ +([0-9.]+) sec$/\2 \1/p' "$folder/ctest.log" |
  sort -rn | head -n 5 | awk '{ printf "%8.1f s  %s\n", $1, $2 }')
summary=$(grep -E 'tests passed|tests failed' "$folder/ctest.log" | tail -n 1)

# The second clean build: same sources, same cache.
rm -rf "$build"
ccache -z >/dev/null
TIMEFORMAT='%R %U %S'
timed second configure_and_build
read -r again_wall _ _ <<<"$second"
stats=$(ccache --print-stats)
stat() { awk -v k="$1" '$1 == k { print $2 }' <<<"$stats"; }
hits=$(( $(stat direct_cache_hit) + $(stat preprocessed_cache_hit) ))
misses=$(stat cache_miss)
rate=$(awk -v h="$hits" -v m="$misses" 'BEGIN { printf "%.0f", (h + m) ? 100 * h / (h + m) : 0 }')

cpu=$(awk -v u="$build_user" -v s="$build_sys" 'BEGIN { printf "%.0f", u + s }')
cat <<EOF
build-cost with -j$jobs on $(nproc) cores ($([ "$san" = 1 ] && echo "clang, sanitizers" || echo "g++, RelWithDebInfo"); load at the end $(cut -d' ' -f1-3 /proc/loadavg)), in $folder
  clean build:        $(printf '%.0f' "$build_wall") s wall, $cpu s CPU (user $(printf '%.0f' "$build_user") s, system $(printf '%.0f' "$build_sys") s)
  tests:              $(printf '%.0f' "$test_wall") s wall ($summary)
  build + tests:      $(awk -v a="$build_wall" -v b="$test_wall" 'BEGIN { printf "%.0f", a + b }') s wall
  build folder:       $size
  second clean build: $(printf '%.0f' "$again_wall") s wall, ccache hits $rate % ($hits of $((hits + misses)))
  slowest build steps:
$slowest_steps
  slowest tests:
$slowest_tests
EOF
exit "$test_status"
