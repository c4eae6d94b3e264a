#!/usr/bin/env bash
# Installs what is missing, builds into build/ everything the README has you run (the program with its data
# files, the device simulator, the console uploader, the firmware-upload library, the file browser's plug-in
# and its host), and starts the program with the arguments given, from the folder you called it in. Without a
# display it runs under a virtual one, saves pictures of the splash screen and the start-up dialogs (answered
# with Cancel) beside build/screenshot.png, then one of the main window to build/screenshot.png, and ends.
#
#   ./run.sh [program arguments]     (./run.sh --help lists what it builds, and starts nothing)
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")"
repo=$PWD

# What the README runs: the build targets, the file each leaves in build/bin/, and what it is.
built=(
  "mixweaver|mixweaver|the program"
  "mw_data|help/, templates/, firmware/, *.xsd|its help pages, pictures, drawing templates and schemas"
  "mw_defaults|defaults/DQ5790.def and siblings|the models' defaults files"
  "mw_examples|examples/|the example projects of Project > Examples"
  "mw_device_combos|mwprjwiz.dat|Plansmith's table of device combinations"
  "mixweaver-devsim|mixweaver-devsim|the device simulator"
  "dqprog_console|dqprog|the console firmware uploader"
  "dqprog|libdqprog.so|the firmware-upload library the program loads for \"Update Firmware\""
  "fileglance|libfileglance.so|the file browser's plug-in for firmware files"
  "fileglance-host|fileglance-host|loads the plug-in as a file browser would"
)

usage() {
  echo "usage: ./run.sh [program arguments]"
  echo
  echo "Builds into $repo/build/bin/ (build target: file):"
  for entry in "${built[@]}"; do
    IFS='|' read -r target file what <<<"$entry"
    printf '  %-17s %-36s %s\n' "$target:" "$file" "$what"
  done
  echo
  echo "then starts build/bin/mixweaver with the arguments, in the folder run.sh was called from (a project"
  echo "\".mwp\", a Plansmith template \".pmt\", or -IP host:port). Without a display it starts the program on a"
  echo "virtual one, saves pictures of it to build/screenshot*.png and ends. MW_JOBS=N limits the parallel jobs."
}

# The program's own options, checked here too so that a mistyped one builds nothing: "-IP" (in any case)
# and the options of a run without a display, each of those with its value.
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  arg=${args[i]}
  case "$arg" in
    -h | --help) usage; exit 0 ;;
    --screenshot | --choose | --yes) ((i += 1)) ;;
    -[iI][pP]) ;;
    -?*) echo "run.sh: unknown option $arg" >&2; usage >&2; exit 2 ;;
  esac
done

./scripts/install-deps.sh

targets=()
for entry in "${built[@]}"; do targets+=("${entry%%|*}"); done
jobs=${MW_JOBS:-$(nproc 2>/dev/null || echo 2)}
# A configured build folder configures itself again when a CMakeLists.txt changes.
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build build -j "$jobs" --target "${targets[@]}"

cd "$caller"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$repo/build/bin/mixweaver" "$@"
fi

echo "No display: starting under a virtual display for a screenshot."
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$repo/build/bin/mixweaver" --screenshot "$repo/build/screenshot.png" "$@"
