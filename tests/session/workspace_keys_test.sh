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
#   golive      the go-live button's gradient and hover colours on screen, its
#               click opens "Review and go live" and Escape closes it
#   recording   the record button, clicked twice five seconds apart, leaves a
#               recording of 4.5 seconds or more (what is rendered before the
#               encoders have started is not part of it; the end is all there)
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
# argument, as the preferences keep them; screenshots go to "$tmp/shots".
shots="$tmp/shots"
mkdir -p "$shots"
seed_overrides() {
  /usr/bin/python3 - "$docs/prefs.json" "$shots" "$@" <<'PY'
import json, sys
items = []
for entry in sys.argv[3:]:
    command, shortcut, enabled = entry.split(" ")
    items.append({"command": command, "shortcut": shortcut, "enabled": enabled == "true", "osGlobal": False})
json.dump({"user": {"keyBindings": {"items": items}, "output": {"screenshotOutputDir": sys.argv[2]}}},
          open(sys.argv[1], "w"))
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
  + " + \" layers=\" + Session.currentScene.layersList.rowCount() + \" recording=\" + Session.outputs.isRecording) }"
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
# A key typed while the window is still taking the focus (a loaded machine)
# can be lost, so F10 is typed again every two seconds until a probe answers.
settle() {
  local probes attempt
  probes=$(grep -c PROBE "$log")
  for attempt in $(seq 1 15); do
    keys F10
    for _ in $(seq 1 20); do
      [ "$(grep -c PROBE "$log")" -gt "$probes" ] && return 0
      sleep 0.1
    done
  done
  fail "the probe key was not handled"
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
    done < <(find "$shots" -name '*.png')
    return 1
  }
  wait_until png_of_size || fail "F8 wrote no 1920x1080 PNG: $(find "$shots" -name '*.png')"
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
  [ "$(grep -o 'PROBE .*' "$log" | tail -n1)" = "PROBE scenes=2 x=111 layers=1 recording=false" ] \
    || fail "Right, Shift+Right: $(grep -o 'PROBE .*' "$log" | tail -n1)"
  keys Delete
  settle
  [ "$(grep -o 'PROBE .*' "$log" | tail -n1 | sed 's/ x=[0-9]*//')" = "PROBE scenes=2 layers=0 recording=false" ] \
    || fail "Delete: $(grep -o 'PROBE .*' "$log" | tail -n1)"
  close_window
  ;;
golive|recording)
  export HOME="$tmp/home"
  mkdir -p "$HOME"
  start || exit 1
  pixel() {
    local rgb
    rgb=$(import -window "$window" -crop "1x1+$1+$2" +repage txt:- 2>/dev/null |
      sed -n 's/.*srgb(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p' | head -n1)
    [ -n "$rgb" ] && echo "$rgb"
  }
  # Within 10 of "#RRGGBB" in every channel.
  near() {
    local r g b er eg eb
    read -r r g b <<< "$1"
    er=$((16#${2:1:2})); eg=$((16#${2:3:2})); eb=$((16#${2:5:2}))
    [ $((r > er ? r - er : er - r)) -le 10 ] && [ $((g > eg ? g - eg : eg - g)) -le 10 ] \
      && [ $((b > eb ? b - eb : eb - b)) -le 10 ]
  }
  width=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
  # The button ends 160 px from the right (the record button, 128, and two
  # gaps of 16); its row is found by its left end's colour.
  left=$((width - 160 - 128 + 3))
  right=$((width - 160 - 4))
  row=
  for y in $(seq 10 140); do
    if near "$(pixel "$left" "$y")" "#247ADF"; then row=$((y + 3)); break; fi
  done
  [ -n "$row" ] || fail "no go-live button left end at x=$left"
  if [ -n "$row" ]; then
    near "$(pixel "$left" "$row")" "#247ADF" || fail "left end $(pixel "$left" "$row")"
    near "$(pixel "$right" "$row")" "#8E51ED" || fail "right end $(pixel "$right" "$row")"
    if [ "$case_name" = recording ]; then
      # Record, five seconds, stop: the record button sits right of it.
      record_x=$((width - 16 - 64))
      settle
      xdotool mousemove --window "$window" "$record_x" "$row" click 1
      settle
      grep -o 'PROBE .*' "$log" | tail -n1 | grep -q 'recording=true' || fail "the record button did not start recording"
      sleep 5
      xdotool mousemove --window "$window" "$record_x" "$row" click 1
      recording() { find "$HOME" -type f \( -name '*.mp4' -o -name '*.mov' -o -name '*.mkv' -o -name '*.flv' \) | head -n1; }
      wait_until test -n "$(recording)" || fail "no recording under $HOME"
      file=$(recording)
      long_enough() {
        local seconds
        seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$file" 2>/dev/null)
        [ -n "$seconds" ] && awk -v s="$seconds" 'BEGIN { exit !(s >= 4.5) }'
      }
      [ -n "$file" ] && { wait_until long_enough || fail "recording $file: $(ffprobe -v error -show_entries format=duration -of csv=p=0 "$file" 2>&1)"; }
      # A failed start leaves a message over the window: the cleanup stops it.
      [ "$failures" -eq 0 ] && close_window
      exit $((failures > 0))
    fi
    xdotool mousemove --window "$window" $((left + 40)) "$row"
    xdotool mousemove --window "$window" $((left + 44)) "$row"
    hovered() { near "$(pixel "$right" "$row")" "#AD79FF"; }
    wait_until hovered || fail "hovered right end $(pixel "$right" "$row")"
    xdotool click 1
    wait_until xdotool search --onlyvisible --name '^Review and go live$' || fail "no review dialog"
    # Escape reaches the dialog once the window manager has given it the
    # keyboard: typed again until it is gone.
    closed_by_escape() {
      xdotool search --onlyvisible --name '^Review and go live$' >/dev/null || return 0
      xdotool key --clearmodifiers Escape
      return 1
    }
    wait_until closed_by_escape || fail "Escape left the review dialog open"
  fi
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

[ "$failures" -eq 0 ] || [ -z "${KEEP_LOG:-}" ] || cp "$log" "$KEEP_LOG"
[ "$failures" -eq 0 ] || echo "log: $(grep -E 'qml|q.js|WARN|ERROR' "$log" | tail -n 40)" >&2
exit $((failures > 0))
