# Preferences that cannot be written (the preferences file's place is taken
# by a folder): quitting still ends the program at once, no box waits after
# the window has gone, the failure is reported once on the error output, and
# no temporary file is left in the home folder.
source "$(dirname "$0")/common.bash"

new_home unwritable
mkdir "$HOME/.HexlumePro"

start_program
wait_for_window
quit_program
wait_for_exit 30
[[ $RC -eq 0 ]] || fail "exit status $RC"
reports=$(grep -c "The preferences could not be saved in $HOME/.HexlumePro" "$WORK/err" || true)
[[ $reports -eq 1 ]] || fail "the failure was reported $reports times"
[[ -d "$HOME/.HexlumePro" ]] || fail "the folder in the way was removed"
left=$(cd "$HOME" && ls -A | grep HexlumePro | grep -vx '\.HexlumePro' || true)
[[ -z "$left" ]] || fail "files left in the home folder: $left"
echo "ok"
