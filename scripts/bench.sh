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
# Private profiles (each run of the program gets a new one), so the benchmark
# neither sees nor changes the user's. The cache folder (compiled QML) is
# shared by the runs, as it is by a user's starts after the first.
export HOME=$(mktemp -d)
unset XDG_DATA_HOME XDG_CONFIG_HOME
export XDG_CACHE_HOME=$HOME/cache
# The large world: 50,000 directory entries, 1,000 contacts in 20 groups and
# 100,000 history entries, with the world's latency of 100 ms.
world=$HOME/bench-world.json
python3 "$root/scripts/generate-world.py" --directory 50000 --contacts 1000 --groups 20 \
    --history 100000 > "$world"
# Start -> first window (time, peak memory, PSS and processes of the whole
# process tree) of the client on the built-in and on the large world and of a
# Qt Quick Controls 1 login form run by qmlscene with the software renderer,
# against the minimal Qt Quick window; then SIGN_IN_KEYS ("user\tpassword",
# the demo account unless set; empty skips it) is typed into the login window
# and Return -> the main window shown is measured as well.
keys=${SIGN_IN_KEYS-'demo@orvik.example\tOrvik-Demo-2022'}
form="/usr/bin/env QT_QUICK_BACKEND=software /usr/lib/qt5/bin/qmlscene $root/bench/controls1_login_form.qml"
"$root/build/bin/startup_bench" -n "${RUNS:-7}" ${keys:+--sign-in "$(printf '%b' "$keys")"} \
    "$root/build/bin/pellam" "/usr/bin/env KELVO_WORLD_FILE=$world $root/build/bin/pellam" \
    "$form" "$root/build/bin/minimal_quick_window"
KELVO_WORLD_FILE=$world "$root/build/bin/startup_bench" -n "${RUNS:-7}" \
    --sign-in "$(printf '%b' 'demo@orvik.example\tOrvik-Demo-2022')" \
    "$root/build/bin/pellam" "$root/build/bin/minimal_quick_window"
# Inside the process, on the built-in and on the large world: sign-in to the
# main window, its first contacts and its complete history, view switches,
# idle processor time and wakeups shown and hidden, PSS, memory over
# sign-in cycles.
"$root/build/bin/main_window_bench" -n "${RUNS:-7}" -c "${SIGN_IN_CYCLES:-50}" \
    -i "${IDLE_SECONDS:-10}" -w "$world" "$root/build/bin/minimal_quick_window"
# The same cycles from outside, typed into the release program's windows: its
# memory after the last against after the 20th.
bash "$root/scripts/sign-in-cycles.sh" "${OUTSIDE_SIGN_IN_CYCLES:-200}" 20
# 100 calls reaching their tab; 100 incoming calls rung and declined (to the
# toast's first frame); the contact hover card shown 100 times; switching between ten call
# tabs; 200 tabs opened and closed.
"$root/build/bin/calls_bench" "$root/build/bin/minimal_quick_window"
"$root/build/bin/toasts_bench" "$root/build/bin/minimal_quick_window"
"$root/build/bin/hover_card_bench" "$root/build/bin/minimal_quick_window"
"$root/build/bin/tabs_bench" "$root/build/bin/minimal_quick_window"
QT_QPA_PLATFORM=offscreen "$root/build/bin/contact_search_bench" "$root/build/bin/minimal_quick_window"
"$root/build/bin/transfer_panel_bench" "$root/build/bin/minimal_quick_window"
"$root/build/bin/share_bench" "$root/build/bin/minimal_quick_window"
# 100 calls placed to a contact, to the first frame of their controls; frames of a call's tab.
"$root/build/bin/call_views_bench" "$root/build/bin/minimal_quick_window"
# A video voice mail selected to its first video frame, the first time and again.
"$root/build/bin/voice_mail_video_bench" "$root/build/bin/minimal_quick_window"
# 100 openings of the "New..." tab to its first frame; memory after every ten.
"$root/build/bin/creation_tab_bench" "$root/build/bin/minimal_quick_window"
# Sign-in with and without the information banner (each cold, in a process of
# its own); the banner's web view reloaded twice twenty times: memory growth.
"$root/build/bin/banner_bench" -n "${RUNS:-3}" "$root/build/bin/minimal_quick_window"
# Spell checking in the chat input: keystrokes into 2,000 characters with it
# off and on, the input's first frame, the dictionary's load.
"$root/build/bin/spell_check_bench" "$root/build/bin/minimal_quick_window"
# Recolouring every branded icon, which is what a colour change costs.
QT_QPA_PLATFORM=offscreen "$root/build/bin/branded_images_bench" -n "${RUNS:-25}"
# Directory search of the simulated server: index against a linear scan.
"$root/build/bin/directory_search_bench"
