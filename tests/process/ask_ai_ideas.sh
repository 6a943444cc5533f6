# Ideas from an AI service, end to end: the real program, its "openaiurl"
# pointing at a local stand-in for the service and an OpenAI key stored in
# its preferences, is asked through the Tools menu's "Ask your AI". The
# service receives the theme and the key (in its header), the ideas come back
# as hexagons on the page and are saved with it. The key never shows in the
# program's output.
source "$(dirname "$0")/common.bash"
TESTS=$2

new_home ai
MODEL="$HOME/HexlumeModels/ideas.hxm"
KEY="sk-test-$(printf 'k%.0s' $(seq 52))"
THEME="Jardins d'ete"

# The stand-in service, answering in the OpenAI form.
PYTHON=/usr/bin/python3
[[ -x $PYTHON ]] || PYTHON=python3
SERVICE_DIR="$WORK/service"
mkdir -p "$SERVICE_DIR"
cat >"$SERVICE_DIR/routes.json" <<'EOF'
{"/v1/chat/completions": {"status": 200,
 "body": "{\"choices\":[{\"message\":{\"content\":\"Idea one\\nIdea two\\nIdea three\"}}]}"}}
EOF
coproc SERVICE { exec "$PYTHON" "$TESTS/support/fake_service.py" "$SERVICE_DIR"; }
SERVICE_ID=$SERVICE_PID
trap 'kill "$SERVICE_ID" 2>/dev/null || true; cleanup' EXIT
read -r -t 20 PORT <&"${SERVICE[0]}" || fail "the stand-in service did not start"

# The key is stored in the preferences file, which the program reads when the
# secret service has none: here there is no secret service at all, so that
# keys other tests keep in the shared keyring cannot get in the way.
printf 'openaiurl=http://127.0.0.1:%s\n[API]\ngptapikey=%s\n' "$PORT" "$KEY" >"$HOME/.HexlumePro"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-bus"

window_named() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}
requests() {
    [[ -f "$SERVICE_DIR/requests.jsonl" ]] && wc -l <"$SERVICE_DIR/requests.jsonl" || echo 0
}

start_program
wait_for_window

# Tools > Ask your AI: the menu bar opens on File, Tools is the fourth menu
# and "Ask your AI" its last item.
xdotool windowfocus --sync "$WID" 2>/dev/null || true
xdotool key F10
sleep 0.5
for ((i = 0; i < 3; i++)); do
    xdotool key Right
    sleep 0.2
done
xdotool key Up
sleep 0.2
xdotool key Return
DIALOG=$(timeout 20 xdotool search --sync --onlyvisible --name '^AI parameters$' 2>/dev/null |
    head -n 1) || true
[[ -n "$DIALOG" ]] || fail "Ask your AI showed no dialog"
wait_until_idle

# The dialog opens on OK with the stored key in its masked field: the
# question is the fourth stop of the focus chain. Return presses OK.
xdotool windowfocus --sync "$DIALOG" 2>/dev/null || true
for ((i = 0; i < 4; i++)); do
    xdotool key Tab
    sleep 0.1
done
xdotool type --delay 40 "$THEME"
xdotool key Return

for ((i = 0; i < 200; i++)); do
    [[ $(requests) -ge 1 ]] && break
    sleep 0.1
done
[[ $(requests) -eq 1 ]] || fail "the service got $(requests) requests"
[[ -z "$(window_named '^AI parameters$')" ]] || fail "the dialog stayed open"

"$PYTHON" - "$SERVICE_DIR/requests.jsonl" "$KEY" "$THEME" <<'EOF' || fail "the request is not the expected one"
import base64, json, sys
record = json.loads(open(sys.argv[1]).readline())
headers = dict(record["headers"])
body = json.loads(base64.b64decode(record["body"]))
assert record["method"] == "POST", record["method"]
assert record["path"] == "/v1/chat/completions", record["path"]
assert headers["Authorization"] == "Bearer " + sys.argv[2]
assert body["model"] == "gpt-4.1-nano", body["model"]
assert sys.argv[3] in body["messages"][1]["content"], body["messages"]
EOF

# Ctrl+S on a page without a file asks for one. The answer is handled on
# the interface thread some time after it arrived: until its ideas are in
# the file, Ctrl+S saves the page again.
hexagons() { grep -c 'ObjName="HEX"' "$MODEL" || true; }
xdotool windowfocus --sync "$WID" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+s
save_in_dialog ideas.hxm "$MODEL"
for ((i = 0; i < 120 && $(hexagons) < 3; i++)); do
    sleep 0.5
    xdotool windowfocus --sync "$WID" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+s
done

for idea in "Idea one" "Idea two" "Idea three"; do
    grep -q "ObjName=\"HEX\".* text=\"$idea\"" "$MODEL" || fail "no hexagon \"$idea\" in the file"
done
[[ $(grep -c 'ObjName="HEX"' "$MODEL") -eq 3 ]] || fail "not three hexagons in the file"

quit_program
wait_for_exit 60
[[ $RC -eq 0 ]] || fail "exit status $RC"
if grep -qF "$KEY" "$WORK/out" "$WORK/err"; then
    fail "the key shows in the program's output"
fi
echo "ok"
