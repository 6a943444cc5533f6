# With no usable secret service (a bus address that leads nowhere, or no bus
# at all) the program starts, quits normally and writes its preferences.
source "$(dirname "$0")/common.bash"

for bus in "unix:path=$WORK/no-bus" ""; do
    new_home "nobus${bus:+-addr}"
    if [[ -n "$bus" ]]; then
        export DBUS_SESSION_BUS_ADDRESS="$bus"
    else
        unset DBUS_SESSION_BUS_ADDRESS
    fi
    start_program
    wait_for_window
    quit_program
    wait_for_exit 60
    [[ $RC -eq 0 ]] || fail "exit status $RC with bus '$bus'"
    check_preferences
done
echo "ok"
