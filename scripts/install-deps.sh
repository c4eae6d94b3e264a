#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when all are present.
# With --clang also the compiler, linker and sanitizer run time of the clang build; with --fresh-check what
# scripts/fresh-machine-check.sh needs to make a new root.
#
#   scripts/install-deps.sh [--clang | --fresh-check]
set -euo pipefail

usage() { sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'; }

packages=(
  g++ cmake ninja-build pkg-config ccache mold
  libgtest-dev libgmock-dev
  qt6-base-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev
  libxml2-dev libxml2-utils libsodium-dev
  fonts-dejavu-core fonts-liberation xvfb xauth openbox libxcb1-dev imagemagick
  poppler-utils socat picocom xdg-user-dirs locales
  python3-xlrd python3-ezdxf python3-serial
)

if [ $# -gt 1 ]; then
  echo "install-deps: one option at most" >&2
  usage >&2
  exit 2
fi
case "${1:-}" in
  "") ;;
  -h|--help) usage; exit 0 ;;
  --clang) packages+=(clang lld libclang-rt-14-dev) ;;
  --fresh-check) packages=(debootstrap git) ;;
  *) echo "install-deps: unknown option $1" >&2; usage >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
