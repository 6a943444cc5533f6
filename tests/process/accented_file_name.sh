# Started under the C locale with a model whose file name is accented, the
# program opens that very file and Ctrl+S saves it in place: the model is
# kept, and no file with a garbled name appears beside it.
source "$(dirname "$0")/common.bash"

new_home accents
export LC_ALL=C LANG=C
MODEL="$WORK/$(printf 'r\xc3\xa9sum\xc3\xa9 \xe6\x97\xa5.hxm')"
cat >"$MODEL" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<HexlumeModel version="1.6.10" zoom="1.000000" scrollposV="0" scrollposH="0" solidColor="0" defaultClusterShape="2" lastnumber="1">
  <Shape ObjName="RECTANGLE" style="0" x="100" y="100" width="180" height="135" text="kept text" note="" penColor="" fillColor="cyan" textColor="black" penWidth="1" IsClustered="0" IsVisible="1" fileName="" URL="" fontsize="12" numberfontsize="12" number="1"/>
</HexlumeModel>
XML
touch -d '@978307200' "$MODEL"

start_program "$MODEL"
wait_for_window
sleep 1
[[ -z "$(xdotool search --onlyvisible --name '^Error$' 2>/dev/null | head -n 1)" ]] ||
    fail "the file could not be opened"
xdotool windowfocus --sync "$WID" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+s
for ((i = 0; i < 100; i++)); do
    [[ $(stat -c %Y "$MODEL") -gt 978307200 ]] && break
    sleep 0.1
done
[[ $(stat -c %Y "$MODEL") -gt 978307200 ]] || fail "Ctrl+S did not save the opened file"
grep -q 'text="kept text"' "$MODEL" || fail "the saved model lost its shape"
quit_program
wait_for_exit 60
[[ $RC -eq 0 ]] || fail "exit status $RC"
models=$(cd "$WORK" && ls -A | grep -v -e '^out$' -e '^err$' -e '^home-accents$')
[[ "$models" == "$(basename "$MODEL")" ]] || fail "files beside the model: $models"
echo "ok"
