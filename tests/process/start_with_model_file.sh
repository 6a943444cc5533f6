# A model file argument that does not exist, or cannot be read, does not stop
# the program: the error is shown, the window comes up and works once it is
# answered, and Quit ends the program normally.
source "$(dirname "$0")/common.bash"

new_home missing
for model in "$WORK/no such model.hxm" "$WORK"; do
    start_program "$model"
    wait_for_window
    # The file's error box ("Error opening : ...") comes up over the window.
    BOX=$(timeout 20 xdotool search --sync --onlyvisible --name '^Error$' 2>/dev/null |
        head -n 1) || true
    [[ -n "$BOX" ]] || fail "no error box for '$model'"
    xdotool windowfocus --sync "$BOX" 2>/dev/null || true
    xdotool key --clearmodifiers Return
    for ((i = 0; i < 100; i++)); do
        xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1 || break
        sleep 0.1
    done
    xdotool search --onlyvisible --name '^Error$' >/dev/null 2>&1 &&
        fail "the error box did not go for '$model'"
    # No error may keep the window from working: Quit must still reach it.
    quit_program
    wait_for_exit 60
    [[ $RC -eq 0 ]] || fail "exit status $RC for '$model'"
done
check_preferences
echo "ok"
