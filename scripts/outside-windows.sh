# What the scripts that drive the release program from outside share (sourced;
# $app is the program's process id).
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
