# Shared by the process tests: start the real program with a throw-away home,
# find its window, quit it and look at what it left. Every wait is bounded.
# Arguments of each test: the program binary and the tests folder.
set -euo pipefail

BIN=$1
if [[ -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1600x1200x24" bash "$0" "$@"
fi
export NO_AT_BRIDGE=1 GDK_BACKEND=x11

WORK=$(mktemp -d)
PID=""
cleanup() {
    if [[ -n "$PID" ]] && kill -0 "$PID" 2>/dev/null; then
        kill -9 "$PID" 2>/dev/null || true
    fi
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    if [[ -f "$WORK/err" ]]; then
        echo "--- program output:"
        cat "$WORK/out" "$WORK/err" 2>/dev/null || true
    fi
    exit 1
}

# A fresh home folder; the program sees nothing of the real one.
new_home() {
    export HOME="$WORK/home-$1"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
    export XDG_CACHE_HOME="$HOME/.cache"
    mkdir -p "$HOME"
}

start_program() {
    "$BIN" "$@" >"$WORK/out" 2>"$WORK/err" &
    PID=$!
}

# Sets WID to the program's main window, waiting up to 60 s for it.
wait_for_window() {
    WID=$(timeout 60 xdotool search --sync --onlyvisible --name '^HexlumePro$' 2>/dev/null |
        head -n 1) || true
    [[ -n "$WID" ]] || fail "no HexlumePro window appeared"
    kill -0 "$PID" 2>/dev/null || fail "the program ended while showing its window"
    wait_until_idle
}

# A window is mapped before the program has finished laying it out and
# answering its first events: keys and clicks sent then can be lost. Waits
# (up to 30 s) until the program has used no processor time for half a second.
wait_until_idle() {
    local before after quiet=0 i
    before=$(awk '{print $14 + $15}' "/proc/$PID/stat" 2>/dev/null) || return 0
    for ((i = 0; i < 120 && quiet < 2; i++)); do
        sleep 0.25
        after=$(awk '{print $14 + $15}' "/proc/$PID/stat" 2>/dev/null) || return 0
        if [[ "$after" == "$before" ]]; then
            quiet=$((quiet + 1))
        else
            quiet=0
        fi
        before=$after
    done
}

# Quits through the menu accelerator of Quit (Ctrl+Q).
quit_program() {
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+q
}

# Sets RC to the program's exit status; fails when it does not end within $1 s.
# A slow start (the sanitizer build on a loaded machine) can map the window
# before its menu accelerators answer: while the main window is still there
# and nothing else is open, Ctrl+Q is pressed again every 10 s.
wait_for_exit() {
    local limit=$(($1 * 10))
    for ((i = 0; i < limit; i++)); do
        if ! kill -0 "$PID" 2>/dev/null; then
            RC=0
            wait "$PID" || RC=$?
            PID=""
            return
        fi
        if ((i > 0 && i % 100 == 0)) && [[ -n "${WID:-}" ]] && only_main_window_open; then
            echo "note: the program was still running after $((i / 10)) s; Ctrl+Q again" >&2
            quit_program
        fi
        sleep 0.1
    done
    fail "the program did not end within $1 s"
}

# The program shows its main window and no other window (no box, no dialog).
only_main_window_open() {
    local windows
    windows=$(xdotool search --onlyvisible --pid "$PID" 2>/dev/null | wc -l) || return 1
    [[ "$windows" -le 1 ]] && xdotool search --onlyvisible --name '^HexlumePro$' >/dev/null 2>&1
}

# The preferences file holds exactly the nine preference keys.
check_preferences() {
    local file="$HOME/.HexlumePro"
    [[ -f "$file" ]] || fail "no preferences file $file"
    local keys
    keys=$(grep -o '^[^=]*=' "$file" | tr -d '=' | sort | tr '\n' ' ')
    local want="clusterfillcolor clusterfontsize clustershape linecolor numberfontsize shapefillcolor shapefontsize textcolor titlefontsize "
    [[ "$keys" == "$want" ]] || fail "preferences keys are '$keys'"
    grep -qx 'shapefillcolor=cyan' "$file" || fail "default shape colour not written"
}

# Keys and clicks go to the program's window, at points of its client area.
key() {
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
    xdotool key --clearmodifiers "$1"
    sleep 0.3
}
click_at() {
    xdotool mousemove --window "$WID" "$1" "$2" click 1
    sleep 0.3
}
window_named() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

# Answers the save dialog that Save just opened with the file name $1 and
# waits for the model file $2.
save_in_dialog() {
    local dialog i
    dialog=$(timeout 20 xdotool search --sync --onlyvisible --name '^Save the current model$' \
        2>/dev/null | head -n 1) || true
    [[ -n "$dialog" ]] || fail "Save showed no save dialog"
    sleep 0.5
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool type --delay 40 "$1"
    # The dialog may still be completing the name: press Return until it goes.
    for ((i = 0; i < 10; i++)); do
        sleep 0.5
        [[ -n "$(window_named '^Save the current model$')" ]] || break
        xdotool windowfocus --sync "$dialog" 2>/dev/null || true
        xdotool key Return
    done
    [[ -z "$(window_named '^Save the current model$')" ]] || fail "the save dialog did not close"
    for ((i = 0; i < 50; i++)); do
        [[ -f "$2" ]] && break
        sleep 0.1
    done
    [[ -f "$2" ]] || fail "no file $2"
}
