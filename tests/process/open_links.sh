# Links opened for real: a double-click on the link icon of a shape linked to
# a local file starts the desktop's opener with the file's path as its one
# argument, and one on the icon of a shape linked to a web address hands the
# address to the default browser. Both are a logging "xdg-open" first on PATH,
# which is also the desktop's browser in the throw-away home (the toolkit asks
# the desktop for its browser first and falls back to xdg-open), so that no
# real program is ever started. The names hold blanks, quotes and commands in
# $(...): they must arrive whole and unchanged and run nothing, and the
# linked file itself (a script) is never run. An opener that then fails
# (status 4) is told in a box, for the file and for the address.
source "$(dirname "$0")/common.bash"
HERE=$(cd "$(dirname "$0")" && pwd)
PICTURES="$HERE/../../resources"
BIN=$(realpath "$BIN")

new_home links
FAKE="$WORK/fake-bin"
CALLS="$WORK/calls"
mkdir -p "$FAKE" "$CALLS" "$WORK/links" "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
# Each start writes its arguments, each ended by a NUL byte, into a file of
# its own, renamed into place once complete.
printf '%s\n' '#!/bin/sh' \
    "for a in \"\$@\"; do printf '%s\\0' \"\$a\"; done >\"$CALLS/.call.\$\$\"" \
    "mv \"$CALLS/.call.\$\$\" \"$CALLS/call.\$\$\"" >"$FAKE/xdg-open"
chmod +x "$FAKE/xdg-open"
export PATH="$FAKE:$PATH"
printf '%s\n' '[Desktop Entry]' 'Type=Application' 'Name=Logging browser' \
    "Exec=$FAKE/xdg-open %u" 'MimeType=x-scheme-handler/http;x-scheme-handler/https;' \
    >"$XDG_DATA_HOME/applications/logging-browser.desktop"
printf '%s\n' '[Default Applications]' 'x-scheme-handler/http=logging-browser.desktop' \
    'x-scheme-handler/https=logging-browser.desktop' >"$XDG_CONFIG_HOME/mimeapps.list"

# The commands in the names would leave their mark in the program's folder.
cd "$WORK"
LINKED="$WORK/links/notes \"draft\" 'v2' \$(touch injected) \`touch injected\`; x.txt"
printf '#!/bin/sh\ntouch "%s"\n' "$WORK/ran" >"$LINKED"
chmod +x "$LINKED"
ADDRESS="https://example.org/a?q=\"x\"&y='\$(touch injected)'\`touch injected\`"
MODEL="$WORK/links.hxm"
python3 -c '
import sys
from xml.sax.saxutils import escape
model, linked, address = sys.argv[1:]
def shape(y, file_name, url):
    return ("  <Shape ObjName=\"RECTANGLE\" style=\"0\" x=\"100\" y=\"%d\" width=\"300\" "
            "height=\"200\" text=\"\" note=\"\" penColor=\"\" fillColor=\"cyan\" "
            "textColor=\"black\" penWidth=\"1\" IsClustered=\"0\" IsVisible=\"1\" "
            "fileName=\"%s\" URL=\"%s\" fontsize=\"12\" numberfontsize=\"12\" number=\"0\"/>\n"
            % (y, escape(file_name, {"\"": "&quot;"}), escape(url, {"\"": "&quot;"})))
with open(model, "w", encoding="utf-8") as f:
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<HexlumeModel version=\"1.6.10\" zoom=\"1.000000\" scrollposV=\"0\" "
            "scrollposH=\"0\" solidColor=\"0\" defaultClusterShape=\"2\" lastnumber=\"0\">\n")
    f.write(shape(60, linked, ""))
    f.write(shape(400, "", address))
    f.write("</HexlumeModel>\n")
' "$MODEL" "$LINKED" "$ADDRESS"

calls() { find "$CALLS" -name 'call.*' | wc -l; }

# Double-clicks the first link icon shown between the rows $1 and $2 of the
# screen and waits until the opener was started $3 times in all; a
# double-click lost on a loaded machine is tried again. Sets ICON_Y.
open_link_between() {
    local found="" px tries i
    for ((i = 0; i < 20; i++)); do
        import -window root -depth 8 "$WORK/shot.ppm"
        found=$(python3 "$HERE/find_picture.py" "$WORK/shot.ppm" "$1" "$2" \
            "$PICTURES/link.xpm") && break
        sleep 0.5
    done
    [[ -n "$found" ]] || fail "no link icon between the rows $1 and $2"
    read -r px ICON_Y <<<"$found"
    for ((tries = 0; tries < 3; tries++)); do
        xdotool mousemove "$px" "$ICON_Y" click --repeat 2 --delay 80 1
        for ((i = 0; i < 100; i++)); do
            [[ $(calls) -ge $3 ]] && return
            sleep 0.2
        done
    done
    fail "the opener was not started (start $3)"
}

# Every start of the opener so far got exactly $1 as its one argument.
every_start_got() {
    local call
    for call in "$CALLS"/call.*; do
        printf '%s\0' "$1" | cmp -s - "$call" ||
            fail "the opener got '$(tr '\0' '|' <"$call")' instead of '$1'"
    done
}

start_program "$MODEL"
wait_for_window
sleep 1
eval "$(xdotool getwindowgeometry --shell "$WID")"

open_link_between "$Y" $((Y + HEIGHT)) 1
every_start_got "$LINKED"
mv "$CALLS"/call.* "$WORK/file-call"
open_link_between $((ICON_Y + 60)) $((Y + HEIGHT)) 1
# A blank in an address is sent as %20, as a browser would.
every_start_got "${ADDRESS// /%20}"

sleep 1
[[ -z "$(window_named '^Erreur$')" ]] || fail "an error box came up"
[[ -z "$(window_named '^Error$')" ]] || fail "an error box came up"

# Waits (up to 60 s) for the box titled $1 to come up, then closes it with
# Return and waits until it is gone.
answer_box() {
    local box i
    box=$(timeout 60 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null |
        head -n 1) || true
    [[ -n "$box" ]] || fail "no box '$1' came up"
    for ((i = 0; i < 20; i++)); do
        xdotool windowfocus --sync "$box" 2>/dev/null || true
        xdotool key Return
        sleep 0.5
        [[ -n "$(window_named "$1")" ]] || return 0
    done
    fail "the box '$1' did not close"
}

# The opener now fails as xdg-open does on a desktop without a browser: it
# starts, and ends with status 4. Each link says so once it has ended.
echo 'exit 4' >>"$FAKE/xdg-open"
rm -f "$CALLS"/call.*
open_link_between "$Y" $((Y + HEIGHT)) 1
every_start_got "$LINKED"
answer_box '^Erreur$'
rm -f "$CALLS"/call.*
open_link_between $((ICON_Y + 60)) $((Y + HEIGHT)) 1
every_start_got "${ADDRESS// /%20}"
answer_box '^Error$'

[[ ! -e "$WORK/ran" ]] || fail "the linked file was run"
[[ ! -e "$WORK/injected" ]] || fail "a command from a name was run"
quit_program
wait_for_exit 60
[[ $RC -eq 0 ]] || fail "exit status $RC"
echo "ok"
