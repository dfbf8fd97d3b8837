# What the scripts that drive the release program from outside share (sourced;
# $root is the checkout, $app the program's process id).
# The release program and the minimal window, which must be built, and a fresh
# profile and journal for the run under $run.
prepareRun() {
    program=$root/build/bin/pellam
    minimal=$root/build/bin/minimal_quick_window
    [ -x "$program" ] && [ -x "$minimal" ] \
        || { echo "build first: bash scripts/build.sh pellam minimal_quick_window" >&2; exit 2; }
    run=$(mktemp -d)
    export HOME=$run/home KELVO_JOURNAL_FILE=$run/journal.jsonl
    unset XDG_CONFIG_HOME XDG_DATA_HOME
    mkdir -p "$HOME"
    [ "$(id -u)" -ne 0 ] || export QTWEBENGINE_DISABLE_SANDBOX=1
}
# The program's one visible window titled "Pellam" whose width is WIDTH (the
# login window is 285 wide, the main window 288).
window() {
    for _ in $(seq 300); do
        for id in $(xdotool search --onlyvisible --pid "$app" --name '^Pellam$' 2>/dev/null); do
            xdotool getwindowgeometry "$id" | grep -q "Geometry: $1x" && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    echo "no window $1 wide" >&2
    exit 1
}
# Answers No to the "Default Calling Application" question when it shows.
declineQuestion() {
    local id
    id=$(xdotool search --onlyvisible --pid "$app" --name '^Default Calling Application$' \
        2>/dev/null | head -1) || true
    [ -n "$id" ] || return 0
    eval "$(xdotool getwindowgeometry --shell "$id")"
    xdotool mousemove $((X + WIDTH * 2 / 3)) $((Y + HEIGHT - 27)) click 1
    sleep 0.5
}
# Starts the program with its output in the run's folder; $app is its process
# id, and it is ended when the script exits.
startProgram() {
    "$program" >"$run/program.log" 2>&1 &
    app=$!
    trap 'kill "$app" 2>/dev/null || true' EXIT
}
# Types the demo user's address and password into the login window $1, without the Return.
typeDemoCredentials() {
    xdotool windowfocus --sync "$1"
    xdotool type --delay 10 'demo@orvik.example'
    xdotool key Tab
    xdotool type --delay 10 'Orvik-Demo-2022'
}
