# A model whose relative name starts with '-' opens when it names an existing
# file, and after "--" whatever it names: it is no option. Ctrl+S then saves
# that very file in place.
source "$(dirname "$0")/common.bash"

new_home dash
cd "$WORK"
for args in "-dash.hxm" "-- -after.hxm" "--verbose -dash.hxm"; do
    MODEL=${args##* }
    cat >"$MODEL" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<HexlumeModel version="1.6.10" zoom="1.000000" scrollposV="0" scrollposH="0" solidColor="0" defaultClusterShape="2" lastnumber="1">
  <Shape ObjName="RECTANGLE" style="0" x="100" y="100" width="180" height="135" text="kept text" note="" penColor="" fillColor="cyan" textColor="black" penWidth="1" IsClustered="0" IsVisible="1" fileName="" URL="" fontsize="12" numberfontsize="12" number="1"/>
</HexlumeModel>
XML
    touch -d '@978307200' -- "$MODEL"
    # shellcheck disable=SC2086
    start_program $args
    wait_for_window
    sleep 1
    [[ -z "$(xdotool search --onlyvisible --name '^Error$' 2>/dev/null | head -n 1)" ]] ||
        fail "'$args': the file could not be opened"
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+s
    for ((i = 0; i < 100; i++)); do
        [[ $(stat -c %Y -- "$MODEL") -gt 978307200 ]] && break
        sleep 0.1
    done
    [[ $(stat -c %Y -- "$MODEL") -gt 978307200 ]] || fail "'$args': Ctrl+S did not save the file"
    grep -q 'text="kept text"' -- "$MODEL" || fail "'$args': the saved model lost its shape"
    quit_program
    wait_for_exit 60
    [[ $RC -eq 0 ]] || fail "'$args': exit status $RC"
    rm -f -- "$MODEL"
done

# A name starting with '-' that names no file is still an option: the usage.
start_program -nothing.hxm
wait_for_exit 60
[[ $RC -ne 0 ]] || fail "an unknown option was taken"
grep -q "Usage: " "$WORK/err" || fail "no usage text for an unknown option"
echo "ok"
