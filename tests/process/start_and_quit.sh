# The normal start: the window appears, Quit ends the program normally, and
# the preferences file and the two document folders are left behind.
source "$(dirname "$0")/common.bash"

new_home normal
start_program
wait_for_window
quit_program
wait_for_exit 60
[[ $RC -eq 0 ]] || fail "exit status $RC"
check_preferences
[[ -d "$HOME/HexlumeModels" ]] || fail "no HexlumeModels folder"
[[ -d "$HOME/HexlumeTemplates" ]] || fail "no HexlumeTemplates folder"
echo "ok"
