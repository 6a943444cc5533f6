# A person's first model: draws a hexagon and a rectangle with their tools
# (chosen by their keys), drags the hexagon, types a text into the rectangle,
# joins the two with an arrow, saves with Ctrl+S through the file dialog and
# quits. The file holds what was drawn; opened again and saved again, it comes
# out byte for byte the same, so everything was read back.
source "$(dirname "$0")/common.bash"

new_home draw
MODEL="$HOME/HexlumeModels/drawn.hxm"

# Presses at the first point, moves in steps to the second and releases.
drag() {
    local x1=$1 y1=$2 x2=$3 y2=$4 i
    xdotool mousemove --window "$WID" "$x1" "$y1" mousedown 1
    sleep 0.1
    for ((i = 1; i <= 8; i++)); do
        xdotool mousemove --window "$WID" $((x1 + (x2 - x1) * i / 8)) $((y1 + (y2 - y1) * i / 8))
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.3
}

start_program
wait_for_window

key alt+h # hexagon tool
click_at 300 300
key alt+r # rectangle tool
click_at 750 300
key alt+s # selection tool
drag 300 300 350 450
key alt+t # the title tool types into the shape it is used on
click_at 750 300
xdotool type --delay 40 "Plan A & B"
xdotool key Return
sleep 0.3
key alt+a # straight arrow
drag 350 450 750 300

# Ctrl+S on a page without a file asks for one.
key ctrl+s
save_in_dialog drawn.hxm "$MODEL"

grep -q '<HexlumeModel version="1.6.10" zoom="1.000000"' "$MODEL" || fail "no model root"
grep -q 'ObjName="HEX"' "$MODEL" || fail "no hexagon in the file"
grep -q 'ObjName="RECTANGLE".* text="Plan A &amp; B"' "$MODEL" || fail "no typed text in the file"
grep -q '<Arrow ObjName="ARROW" style="1"' "$MODEL" || fail "no arrow in the file"
# The hexagon was dragged down: placed at the rectangle's height (its top
# 33 above the rectangle's), its top is now well below the rectangle's.
hex_y=$(grep -o 'ObjName="HEX" style="0" x="[0-9-]*" y="[0-9-]*"' "$MODEL" | grep -o 'y="[0-9-]*"' |
    tr -dc '0-9-')
rect_y=$(grep -o 'ObjName="RECTANGLE" style="0" x="[0-9-]*" y="[0-9-]*"' "$MODEL" |
    grep -o 'y="[0-9-]*"' | tr -dc '0-9-')
[[ -n "$hex_y" && -n "$rect_y" && $hex_y -gt $((rect_y + 50)) ]] ||
    fail "the hexagon was not moved (y=$hex_y, rectangle y=$rect_y)"

# Saved: Quit asks nothing and ends the program.
quit_program
wait_for_exit 60
[[ $RC -eq 0 ]] || fail "exit status $RC"
cp "$MODEL" "$WORK/first.hxm"

# Opened again, the model is read into its page; Ctrl+S writes it out again,
# and leaves the user's own files beside it, whatever their names.
touch -d '@978307200' "$MODEL"
THEIRS=(backup copy01 Ab12Cd 000000)
for suffix in "${THEIRS[@]}"; do
    echo "the user's $suffix" >"$HOME/HexlumeModels/.drawn.hxm.$suffix"
done
start_program "$MODEL"
wait_for_window
sleep 0.5
key ctrl+s
for ((i = 0; i < 50; i++)); do
    [[ $(stat -c %Y "$MODEL") -gt 978307200 ]] && break
    sleep 0.1
done
[[ $(stat -c %Y "$MODEL") -gt 978307200 ]] || fail "Ctrl+S did not save the reopened model"
for suffix in "${THEIRS[@]}"; do
    [[ "$(cat "$HOME/HexlumeModels/.drawn.hxm.$suffix" 2>/dev/null)" == "the user's $suffix" ]] ||
        fail "the save removed or changed the user's .drawn.hxm.$suffix"
done
cmp -s "$MODEL" "$WORK/first.hxm" || {
    diff "$WORK/first.hxm" "$MODEL" || true
    fail "the reopened model saved differently"
}
quit_program
wait_for_exit 60
[[ $RC -eq 0 ]] || fail "exit status $RC after reopening"
ls "$HOME/HexlumeModels" | grep -v '^drawn.hxm$' && fail "files left beside the model"
echo "ok"
