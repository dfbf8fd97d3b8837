#!/usr/bin/env bash
# Signs the demo user in and out of the release program as a user does, from
# outside (xdotool on an X display of its own), and prints the resident memory
# (VmRSS) of the program after sign-in cycles 1, 10, 20, ... and the last, with
# the growth between the cycles named by FROM and the last, also as a ratio to
# the resident memory of the minimal Qt Quick window measured in the same run:
#
#   DISPLAY=:NN bash scripts/sign-in-cycles.sh [CYCLES (200)] [FROM (20)]
#
# Each run gets a fresh profile; KELVO_WORLD_FILE is passed on when set. The
# journal of the run (KELVO_JOURNAL_FILE) tells when a sign-in or sign-out is
# over; the program is quit with Ctrl+Shift+Q at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cycles=${1:-200}
from=${2:-20}
: "${DISPLAY:?needs an X display}"
source "$root/scripts/outside-windows.sh"
prepareRun

count() { grep -c "\"request\":\"$1\"" "$KELVO_JOURNAL_FILE" 2>/dev/null || true; }
# Waits (up to 60 s) until the journal holds N requests named NAME.
await() {
    for _ in $(seq 600); do
        [ "$(count "$1")" -ge "$2" ] && return 0
        kill -0 "$app" 2>/dev/null || { echo "the program ended" >&2; exit 1; }
        sleep 0.1
    done
    echo "no $2th $1 in the journal (screenshot $run/stuck.png)" >&2
    import -window root "$run/stuck.png"
    exit 1
}
rss() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }

# The baseline: the minimal window's resident memory once it is shown.
"$minimal" >/dev/null 2>&1 &
baseline=$!
for _ in $(seq 100); do
    xdotool search --onlyvisible --pid "$baseline" --name '^Minimal$' >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 1
minimalKiB=$(rss "$baseline")
kill "$baseline"
wait "$baseline" 2>/dev/null || true
echo "minimal Qt Quick window: VmRSS $minimalKiB KiB"

"$program" >"$run/program.log" 2>&1 &
app=$!
trap 'kill "$app" 2>/dev/null || true' EXIT

login=$(window 285)
sleep 1
xdotool windowfocus --sync "$login"
xdotool type --delay 10 'demo@orvik.example'
xdotool key Tab
declare -A resident
for cycle in $(seq "$cycles"); do
    [ "$cycle" -eq 1 ] || { login=$(window 285); sleep 1; xdotool windowfocus --sync "$login"; }
    xdotool type --delay 10 'Orvik-Demo-2022'
    xdotool key Return
    await signIn "$cycle"
    main=$(window 288)
    sleep 1
    declineQuestion
    if [ "$cycle" -eq 1 ] || [ $((cycle % 10)) -eq 0 ] || [ "$cycle" -eq "$cycles" ]; then
        resident[$cycle]=$(rss "$app")
        echo "after sign-in cycle $cycle: VmRSS ${resident[$cycle]} KiB"
    fi
    xdotool windowfocus --sync "$main"
    xdotool key ctrl+shift+o
    await signOut "$cycle"
done
if [ -n "${resident[$from]:-}" ]; then
    growth=$((resident[$cycles] - resident[$from]))
    ratio=$(awk -v growth="$growth" -v minimal="$minimalKiB" 'BEGIN {printf "%.3f", growth / minimal}')
    echo "VmRSS after $cycles cycles against after $from: $growth KiB" \
        "(ratio to the minimal window's VmRSS ${ratio}x)"
fi
login=$(window 285)
xdotool windowfocus --sync "$login"
xdotool key ctrl+shift+q
wait "$app" || true
trap - EXIT
echo "profile, journal and program output: $run"
