#!/usr/bin/env bash
# Runs ./test.sh the way a new machine would: in a pristine Debian 12 root with nothing but the base system,
# on the committed tree unpacked from an archive (no .git, and no git in the root), as root. Run it before
# changing scripts/install-deps.sh, the fonts, a program a test runs, the README's checked blocks, or anything
# else a test needs from the system (`scripts/stress-check.sh --fresh` runs it first); it takes about as long
# as a clean build and a suite run plus the package installs.
#
#   scripts/fresh-machine-check.sh [-jN] [folder]
#
# The root is made with debootstrap from the machine's own apt sources into the folder (default
# /tmp/mixweaver-fresh-root), which is removed first. Prints the build and test seconds, the tests run, and
# every test that skipped itself there (a skip on a new machine is a dependency install-deps.sh misses).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

usage() { sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; }
refuse() { echo "fresh-machine-check: $1" >&2; usage >&2; exit 2; }
for arg in "$@"; do
  case "$arg" in -h|--help) usage; exit 0 ;; esac
done

jobs=$(nproc 2>/dev/null || echo 2)
if [[ "${1:-}" == -j* ]]; then
  jobs=${1#-j}
  [[ "$jobs" =~ ^[1-9][0-9]*$ ]] || refuse "-j needs a whole number of jobs, e.g. -j6"
  shift
fi
[[ "${1:-}" != -* ]] || refuse "unknown option $1"
[ $# -le 1 ] || refuse "one folder at most"
root=${1:-/tmp/mixweaver-fresh-root}

if [[ $(id -u) -ne 0 ]]; then
  echo "fresh-machine-check: making a root folder and entering it needs root; run it with sudo." >&2
  exit 2
fi

./scripts/install-deps.sh --fresh-check

# The suite uses ptys, /proc and the machine's name resolution; everything else comes from the new root.
mounts=(proc sys dev dev/pts)
cleanup() {
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    mountpoint -q "$root/${mounts[i]}" && umount -l "$root/${mounts[i]}" || true
  done
}
trap cleanup EXIT

cleanup
rm -rf "$root"
mirror=$(grep -hE '^(URIs:|deb )' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
  grep -v security | head -n 1 | awk '{print $2}' || true)
mirror=${mirror:-http://deb.debian.org/debian}
echo "Making a Debian 12 base system in $root from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
  tail -n 20 "$root.debootstrap.log" >&2
  exit 1
}

# The same package sources as this machine, so the root installs what a new machine of this kind would.
rm -f "$root/etc/apt/sources.list"
mkdir -p "$root/etc/apt/sources.list.d"
cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/" 2>/dev/null || true
[[ -f /etc/apt/sources.list ]] && cp /etc/apt/sources.list "$root/etc/apt/sources.list" || true
cp /etc/resolv.conf "$root/etc/resolv.conf"

mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"

# What is committed, as a user who downloads the tree gets it: nothing of this checkout's build or caches,
# and no git history for the tests to lean on.
head=$(git rev-parse HEAD)
mkdir -p "$root/work/mixweaver"
git archive "$head" | tar -x -C "$root/work/mixweaver"
echo "Testing commit $head with $jobs jobs"

set +e
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  TERM=dumb MW_JOBS="$jobs" /bin/bash -c 'cd /work/mixweaver && ./test.sh' >"$root.test.log" 2>&1
status=$?
set -e

grep -E '^(build|tests): [0-9]+ s$' "$root.test.log" || true
grep -E 'tests passed|tests failed' "$root.test.log" | tail -n 1 || true
grep -E '^[[:space:]]+[0-9]+ - .*\((Failed|Timeout|Subprocess)' "$root.test.log" || true
skipped=$(grep -cE 'Test +#[0-9]+: .*\*\*\*Skipped' "$root.test.log" || true)
echo "skipped: ${skipped:-0}"
grep -E 'Test +#[0-9]+: .*\*\*\*Skipped' "$root.test.log" | sed -E 's/^.*Test +#[0-9]+: ([^ ]+).*/  skipped: \1/' || true
echo "whole log: $root.test.log"
exit "$status"
