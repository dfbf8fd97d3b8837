#!/usr/bin/env bash
# Signs the demo user into the release program from outside, as a user does
# (xdotool on an X display of its own), and prints what the program's whole
# process tree does left alone: processor time (a share of one core) and
# wakeups (context switches of every thread) per second, at the login window
# and once signed in, with the main window shown; and from the Return to the
# app log's first contacts and first history page, and the tree's PSS once
# left alone signed in. The minimal Qt Quick
# window is measured the same way in the same run, as the baseline.
#
#   DISPLAY=:NN bash scripts/idle-after-sign-in.sh [SECONDS (60)] [LOGIN SECONDS (30)]
#
# Each run gets a fresh profile; KELVO_WORLD_FILE is passed on when set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
loginSeconds=${2:-30}
: "${DISPLAY:?needs an X display}"
source "$root/scripts/outside-windows.sh"
prepareRun
ticks=$(getconf CLK_TCK)

# The process and its descendants.
tree() {
    local pid=$1 child
    echo "$pid"
    for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do tree "$child"; done
}
# Processor ticks and context switches of every thread of the tree: "TICKS SWITCHES".
activity() {
    local pid total=0 switches=0 task
    for pid in $(tree "$1"); do
        for task in /proc/"$pid"/task/*; do
            [ -r "$task/stat" ] || continue
            total=$((total + $(sed 's/.*) //' "$task/stat" | awk '{print $12 + $13}')))
            switches=$((switches + $(awk '/ctxt_switches/ {s += $2} END {print s}' "$task/status")))
        done
    done
    echo "$total $switches"
}
# Prints LABEL: the tree of PID left alone for SECONDS.
idle() {
    local label=$1 pid=$2 span=$3 before after
    before=$(activity "$pid")
    sleep "$span"
    after=$(activity "$pid")
    set -- $before $after
    awk -v label="$label" -v t=$(($3 - $1)) -v s=$(($4 - $2)) -v span="$span" -v hz="$ticks" \
        -v threads="$(ls /proc/"$pid"/task | wc -l)" \
        'BEGIN {printf "%-34s %6.2f %% of a core, %6.2f wakeups/s (%d threads)\n",
                label, t * 100 / hz / span, s / span, threads}'
}
# Milliseconds from the Return to the first app log line matching PATTERN.
sinceReturn() {
    local stamp
    stamp=$(grep -h -m1 -E "$1" "$HOME"/.local/share/Orvik/PellamData/logs/*.log 2>/dev/null \
        | grep -oE '[0-9]{2}:[0-9]{2}:[0-9]{2}[.,][0-9]{3}' | head -1 | tr , .) || true
    [ -n "$stamp" ] || { echo "-"; return; }
    awk -v at="$stamp" -v from="$returnAt" 'BEGIN {split(at, p, ":");
        printf "%.0f", ((p[1] * 60 + p[2]) * 60 + p[3] - from) * 1000}'
}

"$minimal" >/dev/null 2>&1 &
baseline=$!
for _ in $(seq 100); do
    xdotool search --onlyvisible --pid "$baseline" --name '^Minimal$' >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 1
idle "minimal Qt Quick window, shown" "$baseline" "$loginSeconds"
kill "$baseline"
wait "$baseline" 2>/dev/null || true

startProgram
login=$(window 285)
sleep 2
idle "login window" "$app" "$loginSeconds"
typeDemoCredentials "$login"
# The log's stamps are local times of day.
returnAt=$(date +%H:%M:%S.%N | awk -F: '{printf "%.3f", ($1 * 60 + $2) * 60 + $3}')
xdotool key Return
main=$(window 288)
sleep 0.4
import -window root "$run/after-return.png"
sleep 1
declineQuestion
echo "Return -> contacts loaded: $(sinceReturn 'Contacts loaded') ms," \
    "first history page: $(sinceReturn 'History fetched') ms"
idle "signed in, main window shown" "$app" "$seconds"
pss=0
for pid in $(tree "$app"); do
    pss=$((pss + $(awk '/^Pss:/ {print $2}' /proc/"$pid"/smaps_rollup 2>/dev/null || echo 0)))
done
echo "PSS of the tree, signed in: $pss KiB"
import -window root "$run/idle-end.png"
echo "directory pages asked: $(grep -c '"request":"searchDirectory"' "$KELVO_JOURNAL_FILE" || true)"
grep '"request":"fetchTimeline"' "$KELVO_JOURNAL_FILE" | grep -o '"args":{[^}]*}' \
    | sed 's/^/history page asked: /' || true
xdotool windowfocus --sync "$main"
xdotool key ctrl+shift+q
wait "$app" || true
trap - EXIT
echo "profile, journal, screenshots and program output: $run"
