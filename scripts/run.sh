#!/usr/bin/env bash
# Installs what is missing, builds and starts the client on the built-in
# simulated platform. Without a display it starts Xvfb, saves a screenshot
# of the first window and prints its path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
headless=no
[ -n "${DISPLAY:-}" ] || headless=yes
if [ "$headless" = yes ]; then
    bash scripts/install-deps.sh imagemagick x11-utils
else
    bash scripts/install-deps.sh
fi
# Only the program and what it loads: the tests and benchmarks wait for
# scripts/test.sh.
bash scripts/build.sh pellam
[ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1

if [ "$headless" = no ]; then
    exec build/bin/pellam "$@"
fi

display=:57
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "${app:-}" "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
build/bin/pellam "$@" &
app=$!
for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Pellam"' && break
    sleep 0.1
done
sleep 1
shot="$root/build/pellam-screenshot.png"
import -display "$display" -window root "$shot"
echo "The client runs on $display (pid $app). Screenshot of its first window: $shot"
echo "Press Ctrl+C to stop it."
wait "$app"
