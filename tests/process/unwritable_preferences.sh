# Preferences that cannot be written (the preferences file's place is taken
# by a folder): quitting still ends the program at once, no box waits after
# the window has gone, and the failure is reported on the error output.
source "$(dirname "$0")/common.bash"

new_home unwritable
mkdir "$HOME/.HexlumePro"

start_program
wait_for_window
quit_program
wait_for_exit 30
[[ $RC -eq 0 ]] || fail "exit status $RC"
grep -qi "configuration" "$WORK/err" || fail "the failure was not reported"
[[ -d "$HOME/.HexlumePro" ]] || fail "the folder in the way was removed"
echo "ok"
