#!/usr/bin/env bash
# Usage: scripts/map-port.sh N PATH
#
# Makes serial port N of MixWeaver (the "Comm #N" of the program, the port number of dqprog) the device file
# PATH: writes COM<N>=PATH under [Ports] in $XDG_CONFIG_HOME/MixWeaver/MixWeaver.ini (~/.config by default),
# in place of any COM<N> line that section already holds, and creates the file or the section when they are
# missing. The rest of the file stays as it was. The programs read the first COM<N> line of the first
# [Ports] section only, so appending a second section or a second line would leave an older mapping in force.
set -euo pipefail

usage() {
  echo "usage: $0 PORT-NUMBER DEVICE-PATH   (for example: $0 1 /dev/ttyUSB0)"
  sed -n '4,8p' "$0" | sed 's/^# \{0,1\}//'
}
for arg in "$@"; do
  case "$arg" in
    -h|--help) usage; exit 0 ;;
    -*) echo "$0: unknown option $arg" >&2; usage >&2; exit 2 ;;
  esac
done
if [ $# -ne 2 ] || ! [[ $1 =~ ^[0-9]+$ ]] || [ "$1" -lt 1 ]; then
  usage >&2
  exit 2
fi
port=$((10#$1))
path=$2
case $path in
  *$'\n'* | *$'\r'*) echo "$0: a device path cannot hold a line break" >&2; exit 2 ;;
  /*) ;;
  *) path=$PWD/$path ;;
esac
# The settings file keeps a backslash as the first half of an escape: a path's own backslash is written twice.
value=$(printf '%s' "$path" | sed 's/\\/\\\\/g')

folder=${XDG_CONFIG_HOME:-$HOME/.config}/MixWeaver
ini=$folder/MixWeaver.ini
mkdir -p "$folder"
[ -e "$ini" ] || : >"$ini"

tmp=$(mktemp "$folder/.MixWeaver.ini.XXXXXX")
trap 'rm -f "$tmp"' EXIT
# Section and key names are compared without regard to case, and blanks around them do not count, as the
# programs read them. The texts reach awk through its environment: -v would take a backslash as an escape.
MAP_KEY="com$port" MAP_LINE="COM$port=$value" awk '
  function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
  BEGIN { key = ENVIRON["MAP_KEY"]; line = ENVIRON["MAP_LINE"] }
  {
    sub(/\r$/, "")
    if (NR == 1) sub(/^\357\273\277/, "")
    t = trim($0)
    if (t ~ /^\[/) {
      name = tolower(trim(substr(t, 2, index(t, "]") ? index(t, "]") - 2 : length(t))))
      inPorts = (name == "ports")
      print
      if (inPorts && !written) { print line; written = 1 }
      next
    }
    if (inPorts && t !~ /^[;#]/ && index(t, "=") && tolower(trim(substr(t, 1, index(t, "=") - 1))) == key) next
    print
  }
  END {
    if (!written) {
      if (NR > 0) print ""
      print "[Ports]"
      print line
    }
  }
' "$ini" >"$tmp"
chmod --reference="$ini" "$tmp" 2>/dev/null || true
mv "$tmp" "$ini"
trap - EXIT
echo "Comm #$port is $path ($ini)"
