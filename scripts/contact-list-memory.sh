#!/usr/bin/env bash
# Signs the demo user into the release program from outside, as a user does
# (xdotool on an X display of its own), on a world whose demo user has COUNT
# personal contacts (scripts/generate-world.py), and prints the program's
# resident memory (VmRSS and its peak VmHWM of /proc/<pid>/status) once the
# app log says the contacts are loaded and the main window has been left
# alone for SETTLE seconds.
#
#   DISPLAY=:NN bash scripts/contact-list-memory.sh [COUNT (1000)] [SETTLE (10)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-1000}
settle=${2:-10}
: "${DISPLAY:?needs an X display}"
source "$root/scripts/outside-windows.sh"
prepareRun
export KELVO_WORLD_FILE=$run/world.json
python3 "$root/scripts/generate-world.py" --contacts "$count" --groups 10 > "$KELVO_WORLD_FILE"

startProgram
login=$(window 285)
# The form takes keys once it has laid out, a moment after the window shows.
sleep 2
typeDemoCredentials "$login"
xdotool key Return
main=$(window 288)
declineQuestion
for _ in $(seq 600); do
    grep -q -m1 'Contacts loaded' "$HOME"/.local/share/Orvik/PellamData/logs/*.log 2>/dev/null && break
    sleep 0.1
done
grep -q -m1 'Contacts loaded' "$HOME"/.local/share/Orvik/PellamData/logs/*.log \
    || { echo "the contacts never loaded" >&2; exit 1; }
sleep "$settle"
echo "$count contacts, signed in, main window shown:" \
    "$(awk '/^VmRSS:/ {r = $2} /^VmHWM:/ {h = $2} END {printf "VmRSS %d KiB, VmHWM %d KiB", r, h}' \
        /proc/"$app"/status)"
xdotool windowfocus --sync "$main"
xdotool key ctrl+shift+q
wait "$app" || true
trap - EXIT
echo "profile, journal and program output: $run"
