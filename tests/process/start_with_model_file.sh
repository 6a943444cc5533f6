# A model file argument that does not exist, or cannot be read, does not stop
# the program: the window comes up and works, and Quit ends it normally.
source "$(dirname "$0")/common.bash"

new_home missing
for model in "$WORK/no such model.hxm" "$WORK"; do
    start_program "$model"
    wait_for_window
    # No error may keep the window from working: Quit must still reach it.
    quit_program
    wait_for_exit 20
    [[ $RC -eq 0 ]] || fail "exit status $RC for '$model'"
done
check_preferences
echo "ok"
