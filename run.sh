#!/usr/bin/env bash
# Installs what is missing, builds the program into build/ with the model defaults files and the example
# projects beside it, and starts it. Without a display it runs under a virtual one, saves pictures of the
# splash screen and the start-up dialogs (answered with Cancel) beside build/screenshot.png, then one of the
# main window to build/screenshot.png, and ends.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

jobs=${MW_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target mixweaver mw_data mw_defaults mw_examples

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/bin/mixweaver "$@"
fi

echo "No display: starting under a virtual display for a screenshot."
xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/mixweaver --screenshot "$PWD/build/screenshot.png" "$@"
