#!/usr/bin/env bash
# Whole-program tests of key bindings in the editor, typed with xdotool into
# the running program under its own display and window manager:
#   workspace_keys_test.sh ORVO_STUDIO CASE   (under tests/tools/with-display)
# CASE is one of:
#   overrides   a stored F7 adds a scene per press, a stale stored key stays
#               stored, a key given to a scene's switch command makes it
#               current, and deleting the scene drops that key; a plain run
#               logs none of the command registry's fatal messages
#   disabled    a stored, disabled F7 adds no scene
#   screenshot  a stored F8 on the screenshot command writes a 1920x1080 PNG
#   layout      a fresh data path stores the editor's default layout
#   nudge       with the canvas focused, Right then Shift+Right move the
#               selected layer by 11 and Delete removes it
set -u
orvo=$1
case_name=$2
. "$(dirname "${BASH_SOURCE[0]}")/../tools/app-test-lib.sh"
app_test_init orvo-workspace-keys

docs="$tmp/documents"
data="$tmp/data"
mkdir -p "$docs"
log="$tmp/log"

# Stores the user's key binding overrides, one "command shortcut enabled" per
# argument, as the preferences keep them.
seed_overrides() {
  /usr/bin/python3 - "$docs/prefs.json" "$@" <<'PY'
import json, sys
items = []
for spec in sys.argv[2:]:
    command, shortcut, enabled = spec.split(" ")
    items.append({"command": command, "shortcut": shortcut, "enabled": enabled == "true", "osGlobal": False})
json.dump({"user": {"keyBindings": {"items": items}}}, open(sys.argv[1], "w"))
PY
}

# The script: a probe command on F10 whose log line tells that every key
# typed before it was handled, a second scene, and a line per change of the
# scene count or the current scene.
script='
const tools = Qt.createQmlObject("import QtQml; import Orvo; import Orvo.SceneEditor.Keybindings;"
  + " QtObject { readonly property var s: Session; readonly property var kb: KeybindingsRegistry;"
  + " readonly property var registry: CommandRegistry;"
  + " property var probe: CommandAction { commandID: \"orvo.testProbe\"; onTriggered: console.log(\"PROBE scenes=\" + Session.scenes.count + \" x=\" + (layer ? layer.x : \"\")"
  + " + \" layers=\" + Session.currentScene.layersList.rowCount()) }"
  + "; property var layer: null;"
  + " property var probeKey: KeyBinding { commandName: \"orvo.testProbe\"; shortcut: \"F10\"; source: \"Test\" } }",
  session.scenes()[0], "tools");
tools.registry.commands.push(tools.probe);
tools.kb.registerDefaultKb(tools.probeKey);
const first = session.scenes()[0];
const target = session.addScene();
tools.s.currentScene = first;
tools.kb.registerUserKb("orvo.scene.switchTo." + target.id, "F9");
let last = "";
let deleted = false;
function report() {
  const current = tools.s.currentScene ? tools.s.currentScene.id : "";
  const state = "STATE scenes=" + session.scenes().length + " target-current=" + (current === target.id);
  if (state !== last)
    console.log(state);
  last = state;
  if (!deleted && current === target.id) {
    deleted = true;
    tools.s.destroyScene(target);
    console.log("DELETED");
  }
  session.callLater(report, 100);
}
const layer = session.addLayerByName("Rectangle");
layer.x = 100; layer.y = 100; layer.width = 50; layer.height = 50;
tools.layer = layer;
first.selectionModel.select(first.layers.indexOf(layer), 3);
console.log("LAYER x=" + layer.x);
console.log("READY");
report();'
start() {
  printf '%s\n' "$script" > "$tmp/q.js"
  "$orvo" --data-path="$data" --persisted-data-path="$docs" --skip-login --exec-script="$tmp/q.js" \
    --v=1 > "$log" 2>&1 &
  pid=$!
  wait_until grep -q READY "$log" || { fail "the script never ran: $(tail -n 20 "$log")"; return 1; }
  wait_until xdotool search --onlyvisible --name '^Orvo Studio$' || { fail "no main window"; return 1; }
  window=$(xdotool search --onlyvisible --name '^Orvo Studio$' | head -n1)
  xdotool windowactivate --sync "$window"
}
keys() {
  xdotool key --clearmodifiers "$@"
}
# Types F10 and waits for its probe line: every key typed before is handled.
settle() {
  local probes
  probes=$(grep -c PROBE "$log")
  keys F10
  wait_until test "$(grep -c PROBE "$log")" -gt "$probes" || fail "the probe key was not handled"
}
last_state() {
  grep -o 'STATE .*' "$log" | tail -n1
}
stored_commands() {
  /usr/bin/python3 -c "import json,sys; print(' '.join(i['command'] for i in json.load(open(sys.argv[1]))['user'].get('keyBindings', {}).get('items', [])))" \
    "$docs/prefs.json"
}
no_switch_key_stored() {
  ! stored_commands | grep -q 'orvo.scene.switchTo.'
}

case "$case_name" in
overrides)
  seed_overrides "orvo.addNewSceneAction F7 true" "orvo.gone.command F6 true"
  start || exit 1
  wait_until grep -q "STATE scenes=2 target-current=false" "$log" || fail "at start: $(last_state)"
  keys F7
  keys F7
  settle
  wait_until grep -q "STATE scenes=4" "$log" || fail "F7 F7 did not add two scenes: $(grep STATE "$log")"
  keys F9
  wait_until grep -q DELETED "$log" || fail "F9 did not switch to the scene: $(grep STATE "$log")"
  grep -q "target-current=true" "$log" || fail "the scene never became current"
  wait_until no_switch_key_stored || fail "the deleted scene's key stays stored: $(stored_commands)"
  stored_commands | grep -q 'orvo.gone.command' || fail "the stale key was dropped: $(stored_commands)"
  stored_commands | grep -q 'orvo.addNewSceneAction' || fail "the F7 key was dropped: $(stored_commands)"
  close_window
  for message in "CommandRegistry should not be initialized twice." \
    "Command must not contain only white space characters." "was already registered."; do
    grep -qF "$message" "$log" && fail "logged: $message"
  done
  ;;
disabled)
  seed_overrides "orvo.addNewSceneAction F7 false"
  start || exit 1
  wait_until grep -q "STATE scenes=2 target-current=false" "$log" || fail "at start: $(last_state)"
  keys F7
  keys F7
  settle
  grep -o 'PROBE .*' "$log" | tail -n1 | grep -q '^PROBE scenes=2 ' || fail "a disabled F7 acted: $(grep PROBE "$log")"
  close_window
  ;;
screenshot)
  seed_overrides "orvo.screenshot F8 true"
  start || exit 1
  keys F8
  png_of_size() {
    local file
    while read -r file; do
      [ "$(identify -format '%wx%h' "$file" 2>/dev/null)" = "1920x1080" ] && return 0
    done < <(find "$tmp" -name '*.png')
    return 1
  }
  wait_until png_of_size || fail "F8 wrote no 1920x1080 PNG: $(find "$tmp" -name '*.png')"
  close_window
  ;;
nudge)
  start || exit 1
  settle
  # The layer the script made and selected; the canvas takes the focus by a click.
  grep -q "LAYER x=100" "$log" || fail "no layer: $(grep -E 'LAYER|PROBE' "$log")"
  xdotool mousemove --window "$window" 1000 300
  xdotool click 1
  settle
  keys Right
  keys shift+Right
  settle
  [ "$(grep -o 'PROBE .*' "$log" | tail -n1)" = "PROBE scenes=2 x=111 layers=1" ] \
    || fail "Right, Shift+Right: $(grep -o 'PROBE .*' "$log" | tail -n1)"
  keys Delete
  settle
  [ "$(grep -o 'PROBE .*' "$log" | tail -n1 | sed 's/ x=[0-9]*//')" = "PROBE scenes=2 layers=0" ] \
    || fail "Delete: $(grep -o 'PROBE .*' "$log" | tail -n1)"
  close_window
  ;;
layout)
  start || exit 1
  stored_setting() {
    /usr/bin/python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['uiStore']['_window_properties']['sceneEditor'][sys.argv[2]])" \
      "$data/local_state.json" "$1"
  }
  wait_until test "$(stored_setting layerPanelWidth)" = 280 || fail "layerPanelWidth: $(stored_setting layerPanelWidth)"
  [ "$(stored_setting swapPanels)" = False ] || fail "swapPanels: $(stored_setting swapPanels)"
  [ "$(stored_setting verticalCanvasRatio)" = 0.36 ] || fail "verticalCanvasRatio: $(stored_setting verticalCanvasRatio)"
  close_window
  ;;
*)
  echo "unknown case $case_name" >&2
  exit 2
  ;;
esac

[ "$failures" -eq 0 ] || echo "log: $(grep -E 'qml|q.js|WARN|ERROR' "$log" | tail -n 40)" >&2
exit $((failures > 0))
