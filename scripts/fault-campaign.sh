#!/usr/bin/env bash
# The seeded fault campaigns, many runs sharded over processes:
#
#   scripts/fault-campaign.sh --runs N [--round-trips M] [-jN] [--first S] [--seed S] [--suite NAME] [--san]
#
# --runs N      N seeded runs in all, dealt to the transfer suites by their weights below (default 100)
# --round-trips M  M seeds of the preset round trip on every model (default N/25: 200 for --runs 5000)
# -jN           processes side by side (default 3)
# --first S     the first seed of every suite (default 1), to go on where an earlier campaign stopped
# --seed S      that one seed of every suite (with --suite, of that suite): a replay
# --suite NAME  only that suite
# --san         the clang sanitizer build in build-san/ instead of the g++ build in build/
# --build DIR   another build folder (its bin/ is used)
# --keep DIR    keep the processes' logs in DIR (default: a temporary folder, removed at the end)
#
# Prints per invariant how many runs broke it and their seeds, the runs and the faults drawn by kind, and
# exits non-zero when any invariant broke. A run that takes its process down (a crash, a sanitizer's abort)
# is counted under "crash" or "sanitizer" with its seed, and the process goes on from the next seed; a
# sanitizer report inside a run counts for that run, one at the process's end (a leak) for its seeds. A run
# prints one "CAMPAIGN" line (tests/models/CampaignSupport.h); its replay is
#   MW_CAMPAIGN_SEED=N build/bin/models_tests --gtest_filter='<Suite>.SeededRuns'
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"

# The suites: name, test program, weight (its share of --runs; 0: --round-trips seeds) and the tests that
# run its seeds (default <name>.SeededRuns). A suite ends in "Campaign" and reads MW_CAMPAIGN_SEED,
# MW_CAMPAIGN_RUNS and MW_CAMPAIGN_FIRST_SEED; the round trip runs each seed on every model.
suites=(
    "TransferFaultCampaign models_tests 5"
    "FirmwareUpdateCampaign models_tests 1"
    "PresetRoundTripCampaign models_tests 0 PresetRoundTripCampaign/PresetRoundTrip.*"
)

runs=100
round_trips=""
jobs=3
first=1
seed=""
only=""
build="$here/build"
keep=""
while [ $# -gt 0 ]; do
    case "$1" in
        --runs) runs="$2"; shift 2 ;;
        --round-trips) round_trips="$2"; shift 2 ;;
        -j) jobs="$2"; shift 2 ;;
        -j*) jobs="${1#-j}"; shift ;;
        --first) first="$2"; shift 2 ;;
        --seed) seed="$2"; shift 2 ;;
        --suite) only="$2"; shift 2 ;;
        --san) build="$here/build-san"; shift ;;
        --build) build="$2"; shift 2 ;;
        --keep) keep="$2"; shift 2 ;;
        -h|--help) sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "fault-campaign.sh: unknown option $1" >&2; sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
    esac
done
[ -n "$round_trips" ] || round_trips=$(( runs / 25 > 0 ? runs / 25 : 1 ))

logs="${keep:-$(mktemp -d /tmp/fault-campaign.XXXXXX)}"
mkdir -p "$logs"
[ -n "$keep" ] || trap 'rm -rf "$logs"' EXIT

# Each process takes a chunk of seeds; a chunk is small enough that the shards end close together.
chunk=20
total_weight=0
for s in "${suites[@]}"; do
    set -- $s
    if [ -z "$only" ] || [ "$only" = "$1" ]; then total_weight=$((total_weight + $3)); known=1; fi
done
if [ -z "${known:-}" ]; then echo "fault-campaign.sh: no suite named $only" >&2; exit 2; fi

work="$logs/chunks.txt"
: > "$work"
for s in "${suites[@]}"; do
    set -- $s
    name="$1"; program="$2"; weight="$3"; filter="${4:-$1.SeededRuns}"
    [ -z "$only" ] || [ "$only" = "$name" ] || continue
    exe="$build/bin/$program"
    [ -x "$exe" ] || { echo "fault-campaign.sh: $exe is not built" >&2; exit 2; }
    if [ -n "$seed" ]; then
        echo "$name $exe $filter $seed 1" >> "$work"
        continue
    fi
    if [ "$weight" -eq 0 ]; then n=$round_trips; else n=$(( (runs * weight + total_weight - 1) / total_weight )); fi
    for ((from = first; from < first + n; from += chunk)); do
        count=$(( first + n - from < chunk ? first + n - from : chunk ))
        echo "$name $exe $filter $from $count" >> "$work"
    done
done

# One chunk: runs its seeds and, when the process goes down inside a run, records that run and goes on from
# the next seed.
run_chunk() {
    local name="$1" exe="$2" filter="$3" from="$4" count="$5" logs="$6"
    local end=$((from + count)) next="$from" part=0
    while [ "$next" -lt "$end" ]; do
        local log="$logs/$name.$from.$part.log"
        set +e
        MW_CAMPAIGN_FIRST_SEED="$next" MW_CAMPAIGN_RUNS=$((end - next)) timeout 7200 \
            "$exe" --gtest_filter="$filter" > "$log" 2>&1
        local rc=$?
        set -e
        local started ended
        started=$(grep -c "^CAMPAIGN-START $name " "$log" || true)
        ended=$(grep -c "^CAMPAIGN $name " "$log" || true)
        if [ "$started" -gt "$ended" ]; then
            # The last run started took the process down with it.
            local dead
            dead=$(grep "^CAMPAIGN-START $name " "$log" | tail -n1 | sed 's/^CAMPAIGN-START [^ ]* seed=//')
            local kind=crash
            if grep -q -E 'ERROR: (Address|Leak|Thread|Memory)Sanitizer|runtime error:' "$log"; then kind=sanitizer; fi
            echo "CAMPAIGN $name seed=$dead process-died rc=$rc end=-1 broke=$kind" >> "$log"
            next=$((dead + 1))
        elif [ "$ended" -gt 0 ]; then
            next=$(( $(grep "^CAMPAIGN $name " "$log" | tail -n1 | sed 's/^CAMPAIGN [^ ]* seed=\([0-9]*\).*/\1/') + 1 ))
        else
            echo "CAMPAIGN $name seed=$next process-died rc=$rc before-any-run end=-1 broke=crash" >> "$log"
            next=$((next + 1))
        fi
        part=$((part + 1))
    done
}
export -f run_chunk

echo "fault campaign: $(wc -l < "$work") chunks over $jobs processes, build ${build#$here/}, logs in $logs"
# shellcheck disable=SC2016
xargs -r -P "$jobs" -L 1 bash -c 'run_chunk "$0" "$1" "$2" "$3" "$4" "'"$logs"'"' < "$work"

python3 - "$logs" <<'SUMMARY'
import collections, glob, re, sys
runs = collections.Counter()
faults = collections.Counter()
transfers = collections.Counter()
combined = collections.Counter()
unasked = collections.Counter()
broken = collections.defaultdict(list)
seen = set()
report = re.compile(r"ERROR: (Address|Leak|Thread|Memory)Sanitizer|runtime error:")
for path in sorted(glob.glob(sys.argv[1] + "/*.log")):
    current, reported, sanitizer, after_last, seeds = None, set(), False, False, []
    for line in open(path, errors="replace"):
        m = re.match(r"CAMPAIGN-START (\S+) seed=(\d+)", line)
        if m:
            current, sanitizer, after_last = (m.group(1), int(m.group(2))), False, False
            continue
        if report.search(line):
            sanitizer = True
            after_last = current in reported
            continue
        # The round trip's invariants are named in words: the names run to the line's end, split at commas.
        m = re.match(r"CAMPAIGN (\S+) seed=(\d+) (.*) broke=(.+?)\s*$", line)
        if not m:
            continue
        suite, s, rest, names = m.group(1), int(m.group(2)), m.group(3), m.group(4)
        reported.add((suite, s))
        seeds.append(s)
        model = re.search(r"model=(\S+)", rest)
        t = re.search(r"transfer=(\S+)", rest)
        key = (suite, s, model.group(1) if model and suite == "PresetRoundTripCampaign" else "")
        if key in seen:
            continue
        seen.add(key)
        runs[suite] += 1
        f = re.search(r"fault=([a-z-]+)", rest)
        t = re.search(r"transfer=(\S+)", rest)
        if "process-died" not in rest and t:
            faults[f.group(1) if f else "?"] += 1
            transfers[t.group(1)] += 1
            drawn = re.search(r"fault=(\S+)", rest)
            extras = re.findall(r"\+([a-z-]+)", drawn.group(1)) if drawn else []
            if extras:
                combined[" with ".join([f.group(1)] + extras)] += 1
            u = re.search(r"unasked=([a-z]+)", rest)
            if u:
                unasked[u.group(1)] += 1
        elif "process-died" not in rest and model:
            transfers["round-trip " + model.group(1)] += 1
        names = [] if names == "-" else names.split(",")
        if sanitizer and "sanitizer" not in names:
            names.append("sanitizer")
        for n in names:
            broken[n].append(f"{suite}:{s}" + (f"/{key[2]}" if key[2] else ""))
    # A report at the process's end (a leak) belongs to the runs of that process, not to one of them.
    if sanitizer and after_last and current:
        broken["sanitizer"].append(f"{current[0]}:{min(seeds)}-{max(seeds)} (at the end of the process)")
print("runs:", sum(runs.values()), " ".join(f"{k} {v}" for k, v in sorted(runs.items())))
print("faults drawn:", ", ".join(f"{k} {v}" for k, v in sorted(faults.items())))
print("faults combined:", sum(combined.values()), "runs:", ", ".join(f"{k} {v}" for k, v in sorted(combined.items())))
print("unasked lines (levels, gates, version chatter):", sum(unasked.values()), "runs:",
      ", ".join(f"{k} {v}" for k, v in sorted(unasked.items())))
print("transfers:", ", ".join(f"{k} {v}" for k, v in sorted(transfers.items())))
if not broken:
    print("invariants broken: none")
    sys.exit(0)
print("invariants broken:")
for n, seeds in sorted(broken.items()):
    shown = " ".join(seeds[:40]) + (" ..." if len(seeds) > 40 else "")
    print(f"  {n}: {len(seeds)} runs: {shown}")
sys.exit(1)
SUMMARY
