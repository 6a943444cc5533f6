# Two file arguments: the toolkit's usage error, no window, a non-zero exit.
source "$(dirname "$0")/common.bash"

new_home two
start_program one.hxm two.hxm
wait_for_exit 60
[[ $RC -ne 0 ]] || fail "exit status 0"
grep -q "Usage: " "$WORK/err" || fail "no usage text"
grep -q "two.hxm" "$WORK/err" || fail "the error does not name the extra argument"
[[ ! -e "$HOME/.HexlumePro" ]] || fail "a main window was made (preferences written)"
echo "ok"
