# A model drawn with the ribbon alone: the pointer finds the Hexagon and
# Circle buttons and the straight-arrow button by their pictures on the
# screen, clicks each and then the page, joins the two shapes with an arrow,
# and the saved model holds what was drawn.
source "$(dirname "$0")/common.bash"

new_home ribbon
MODEL="$HOME/HexlumeModels/ribbon.hxm"
PICTURES="$2/../resources"

start_program
wait_for_window
sleep 1
eval "$(xdotool getwindowgeometry --shell "$WID")"

# Clicks the first of the pictures found in the ribbon's rows of the screen
# (a ribbon bar shows the large or the small one, after the window's width).
# Waits up to 10 s for the ribbon to be painted.
click_picture() {
    local found="" i
    for ((i = 0; i < 20; i++)); do
        import -window root -depth 8 "$WORK/shot.ppm"
        found=$(python3 "$(dirname "$0")/find_picture.py" "$WORK/shot.ppm" "$Y" $((Y + 260)) \
            "$@") && break
        sleep 0.5
    done
    [[ -n "$found" ]] || fail "no picture $1 in the ribbon"
    read -r px py <<<"$found"
    xdotool mousemove "$px" "$py" click 1
    sleep 0.5
}
drag() {
    xdotool mousemove --window "$WID" "$1" "$2" mousedown 1
    sleep 0.1
    xdotool mousemove --window "$WID" $((($1 + $3) / 2)) $((($2 + $4) / 2))
    sleep 0.1
    xdotool mousemove --window "$WID" "$3" "$4" mouseup 1
    sleep 0.3
}

click_picture "$PICTURES/shape_hexagon.xpm" "$PICTURES/ribbon/hexagon_16.xpm"
click_at 400 600
click_picture "$PICTURES/shape_circle.xpm" "$PICTURES/ribbon/circle_16.xpm"
click_at 900 600
click_picture "$PICTURES/ribbon/straight_arrow.xpm"
drag 400 600 900 600

key ctrl+s
save_in_dialog ribbon.hxm "$MODEL"

[[ $(grep -c 'ObjName="HEX"' "$MODEL") -eq 1 ]] || fail "not one hexagon in the file"
[[ $(grep -c 'ObjName="CIRCLE"' "$MODEL") -eq 1 ]] || fail "not one circle in the file"
grep -q '<Arrow ObjName="ARROW" style="1"' "$MODEL" || fail "no straight arrow in the file"
# The two were drawn where the page was clicked, side by side.
hex_x=$(grep -o 'ObjName="HEX" style="0" x="[0-9-]*"' "$MODEL" | grep -o 'x="[0-9-]*"' | tr -dc '0-9-')
circle_x=$(grep -o 'ObjName="CIRCLE" style="[0-9]*" x="[0-9-]*"' "$MODEL" | grep -o 'x="[0-9-]*"' |
    tr -dc '0-9-')
[[ -n "$hex_x" && -n "$circle_x" && $((circle_x - hex_x)) -gt 400 ]] ||
    fail "the shapes are not where they were drawn (x $hex_x and $circle_x)"

quit_program
wait_for_exit 60
[[ $RC -eq 0 ]] || fail "exit status $RC"
echo "ok"
