#!/usr/bin/env bash
# Builds and runs the start-up benchmark under its own Xvfb display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" >/dev/null
display=:58
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
export DISPLAY=$display
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
# A private profile, so the benchmark neither sees nor changes the user's.
export HOME=$(mktemp -d)
# Start -> first window (time, peak memory and processes of the whole process
# tree) against the minimal Qt Quick window. SIGN_IN_KEYS (for example the
# demo account as "user\tpassword") also types them into the first window and
# measures Return -> the next window shown.
"$root/build/bin/startup_bench" -n "${RUNS:-7}" ${SIGN_IN_KEYS:+--sign-in "$(printf '%b' "$SIGN_IN_KEYS")"} \
    "$root/build/bin/pellam" "$root/build/bin/minimal_quick_window"
# Recolouring every branded icon, which is what a colour change costs.
QT_QPA_PLATFORM=offscreen "$root/build/bin/branded_images_bench" -n "${RUNS:-25}"
# Directory search of the simulated server: index against a linear scan.
"$root/build/bin/directory_search_bench"
