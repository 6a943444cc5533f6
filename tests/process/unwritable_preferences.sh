# Preferences that cannot be written (the preferences file's place is taken
# by a folder): at quit the user is told once, in a box shown while the main
# window is still there; once it is answered the program ends at once, no box
# waits after the window has gone, the failure is not repeated on the error
# output, and no temporary file is left in the home folder.
source "$(dirname "$0")/common.bash"

new_home unwritable
mkdir "$HOME/.HexlumePro"

start_program
wait_for_window
quit_program
box=$(timeout 60 xdotool search --sync --onlyvisible --name '^Error$' 2>/dev/null | head -n 1) || true
[[ -n "$box" ]] || fail "no box told that the preferences could not be saved"
# A search that meets a window being destroyed (the splash screen closing)
# can come back empty: only a main window missing at every look has gone.
main=""
for _ in 1 2 3 4 5; do
    main=$(window_named '^HexlumePro$')
    [[ -n "$main" ]] && break
    sleep 0.2
done
[[ -n "$main" ]] || fail "the main window went before the box"
sleep 0.5
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key --clearmodifiers Return
wait_for_exit 30
[[ $RC -eq 0 ]] || fail "exit status $RC"
reports=$(grep -c "The preferences could not be saved in $HOME/.HexlumePro" "$WORK/err" || true)
[[ $reports -eq 0 ]] || fail "the failure was also reported $reports times on the error output"
[[ -d "$HOME/.HexlumePro" ]] || fail "the folder in the way was removed"
left=$(cd "$HOME" && ls -A | grep HexlumePro | grep -vx '\.HexlumePro' || true)
[[ -z "$left" ]] || fail "files left in the home folder: $left"
echo "ok"
