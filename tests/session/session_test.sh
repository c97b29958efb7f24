#!/usr/bin/env bash
# Whole-program tests of the session's start-up script.
#   session_test.sh ORVO_STUDIO CASE   (under tests/tools/with-display)
set -u
. "$(dirname "$0")/harness.sh"

harness_init "$1"
case_name=$2

# A script that logs and quits: a clean exit, its console lines in the log
# file (Qt's messages arrive as "category: message", the QML console's under
# "qml"), its result logged, and
# no crash monitor record left behind.
test_quit() {
  harness_run 'console.log("q.js says hello");
console.info("q.js informs");
session.callLater(function() { console.log("q.js later"); session.shutdown(); }, 10);
"q.js evaluated";'
  expect_status 0
  expect_log "qml: q.js says hello"
  expect_log "qml: q.js informs"
  expect_log "qml: q.js later"
  expect_log "default: q.js evaluated"
  expect_no_file "$HARNESS_DATA/restore.json"
}

# A script error is logged as its text, and the program still quits when
# a delayed call asks it to.
test_script_error() {
  harness_run 'session.callLater(function() { session.shutdown(); }, 0);
throw new Error("q.js fails on purpose");'
  expect_status 0
  expect_log "Error: q.js fails on purpose"
  expect_no_file "$HARNESS_DATA/restore.json"
}

# Layers from the built-in kinds: a rectangle with its kind's meta, the
# error for a kind that does not exist, automatic names among siblings, the
# stored form of an image layer, and moves that run out of rows.
test_layers() {
  harness_run 'const scene = session.addScene();
const rect = session.addLayerByName("Rectangle");
const rectJson = session.toJSON(rect);
console.log("rect name=" + rect.name + " kind=" + rectJson.meta.sceneObjectSourceName
  + " plugin=" + rectJson.meta.pluginName + " path=" + rectJson.meta.pluginPath);
try { session.addLayerByName("No such kind"); console.log("no error"); }
catch (e) { console.log("unknown kind: " + e.message); }
const t1 = session.addLayerByName("Text");
const t2 = session.addLayerByName("Text");
const t3 = session.addLayerByName("Text");
t1.name = "Text"; t2.name = "Text 2"; t3.name = "Image";
t1.resetName();
console.log("reset: " + t1.name + "," + t2.name + "," + t3.name);
const image = session.addLayerByName("Image");
image.source = "file:///nowhere/logo.png";
const json = session.toJSON(image);
console.log("image json: id=" + (json.id === image.id) + " width=" + (typeof json.width)
  + " x=" + (typeof json.x) + " source=" + json.source);
try { session.moveItemUp(rect); console.log("moved up"); }
catch (e) { console.log("move up: " + e.name + ": " + e.message); }
session.moveItemDown(rect);
console.log("after move: " + scene.layers.items()[0].name + "," + scene.layers.items()[1].name);
console.log("all layers: " + session.allSceneObjects().length);
session.callLater(function() { session.shutdown(); }, 10);'
  expect_status 0
  expect_log "rect name=Rectangle kind=OrvoStudio/Rectangle plugin=OrvoStudio path=qrc:///Orvo/SceneEditor/Plugins/OrvoStudio/plugin_OrvoStudio.qml"
  expect_log "unknown kind: Didn't find scene object with name: No such kind"
  expect_log "reset: Text 3,Text 2,Image"
  expect_log "image json: id=true width=number x=number source=file:///nowhere/logo.png"
  expect_log "move up: RangeError: Out of bounds"
  expect_log "after move: Text 3,Rectangle"
  expect_log "all layers: 5"
}

# The session and preference files: a first run with one added scene and a
# moved layer writes both; a second run reads them back and keeps the
# installation identifier; an unparsable session file is kept aside and the
# run starts from a fresh scene.
test_persistence() {
  # The archive copies go to the home folder: a temporary one here.
  export HOME="$harness_tmp/home"
  mkdir -p "$HOME"
  local session_file="$HARNESS_DOCUMENTS/default/session.json"
  local prefs_file="$HARNESS_DOCUMENTS/prefs.json"
  harness_run 'session.addScene();
const rect = session.addLayerByName("Rectangle");
rect.x = 123;
console.log("first run rect id=" + rect.id);
session.callLater(function() { session.shutdown(); }, 10);' --skip-login
  expect_status 0
  expect_file "$session_file"
  expect_file "$prefs_file"
  jq -e '.version == 1 and .session.version == 3 and (.session.scenes | length) == 2
    and (.session.currentScene | test("^[0-9A-F]{32}$"))' "$session_file" > /dev/null ||
    fail "unexpected session file: $(head -c 400 "$session_file")"
  jq -e '.user.version == 7 and (.user.uuid | test("^[0-9A-F]{32}$"))
    and .user.secure.cipher == "default"' "$prefs_file" > /dev/null ||
    fail "unexpected prefs file: $(head -c 400 "$prefs_file")"
  [ "$(stat -c %a "$prefs_file")" = 600 ] || fail "prefs.json is not mode 0600"
  local uuid
  uuid=$(jq -r .user.uuid "$prefs_file")

  harness_run 'const scenes = session.scenes();
let x = -1;
for (const scene of scenes) for (const layer of scene.layers.items()) x = layer.x;
console.log("second run scenes=" + scenes.length + " x=" + x);
session.callLater(function() { session.shutdown(); }, 10);' --skip-login
  expect_status 0
  expect_log "second run scenes=2 x=123"
  [ "$(jq -r .user.uuid "$prefs_file")" = "$uuid" ] || fail "the installation identifier changed"
  # The second run found both files and archived them as this version first
  # saw them.
  local archives="$HOME/Documents/OrvoStudio/archives"
  ls "$archives"/session-before-*.json > /dev/null 2>&1 || fail "no session archive in $archives"
  ls "$archives"/prefs-before-*.json > /dev/null 2>&1 || fail "no prefs archive in $archives"

  # --fresh-session without edits leaves the file as it was.
  local before
  before=$(sha256sum < "$session_file")
  harness_run 'console.log("fresh run scenes=" + session.scenes().length);
session.callLater(function() { session.shutdown(); }, 10);' --skip-login --fresh-session
  expect_status 0
  expect_log "fresh run scenes=1"
  [ "$(sha256sum < "$session_file")" = "$before" ] || fail "--fresh-session changed the session file"

  # Two layers sharing an identifier are saved with identifiers of their own.
  jq '(.session.scenes[0] | if has("sceneObjects") then "sceneObjects" else "childItems" end) as $k
    | .session.scenes[0][$k] += [.session.scenes[0][$k][0]]' "$session_file" \
    > "$session_file.seed" && mv "$session_file.seed" "$session_file"
  harness_run 'session.allSceneObjects()[0].x = 7;
session.callLater(function() { session.shutdown(); }, 10);' --skip-login
  expect_status 0
  jq -e '[.session.scenes[] | (.sceneObjects // .childItems)[] | .id]
    | length == 2 and (unique | length) == 2' \
    "$session_file" > /dev/null || fail "layer identifiers not unique: $(head -c 600 "$session_file")"

  printf '{ broken' > "$session_file"
  harness_run 'console.log("broken run scenes=" + session.scenes().length);
session.callLater(function() { session.shutdown(); }, 10);' --skip-login
  expect_status 0
  expect_log "broken run scenes=1"
  [ "$(cat "$session_file.bad")" = "{ broken" ] || fail "the unreadable session file was not kept"
}

# A run that crashed during a second recovery attempt: the next start offers
# a fresh session, copies the session file aside and leaves it unchanged
# however the fresh session is edited.
test_crash_recovery() {
  export HOME="$harness_tmp/home"
  mkdir -p "$HOME"
  local session_file="$HARNESS_DOCUMENTS/default/session.json"
  harness_run 'session.addLayerByName("Rectangle");
session.callLater(function() { session.shutdown(); }, 10);' --skip-login
  expect_status 0
  local before
  before=$(sha256sum < "$session_file")
  printf '{"count":1,"current":"0123456789ABCDEF0123456789ABCDEF"}' > "$HARNESS_DATA/restore.json"
  harness_run 'session.addLayerByName("Rectangle");
console.log("recovery run scenes=" + session.scenes().length);
session.callLater(function() { session.shutdown(); }, 700);' --skip-login
  expect_status 0
  expect_log "offering a fresh session"
  expect_log "recovery run scenes=1"
  ls "$HARNESS_DOCUMENTS"/session.recover-*.json > /dev/null 2>&1 || fail "no recovery copy"
  [ "$(sha256sum < "$session_file")" = "$before" ] || fail "the session file changed during recovery"
}

# The portrait canvas: switching it on gives each scene a linked portrait
# twin with an identifier of its own; the twins are saved, come back after a
# restart, and keep their identifiers when the canvas is switched off and on.
test_portrait() {
  export HOME="$harness_tmp/home"
  mkdir -p "$HOME"
  local session_file="$HARNESS_DOCUMENTS/default/session.json"
  # The script API reaches the session singleton through a small QML object.
  local reach='const app = Qt.createQmlObject("import QtQml; import Orvo as O; QtObject { readonly property var s: O.Session }", session).s;'
  harness_run "$reach"'
session.addScene();
app.verticalCanvasEnabled = true;
const twins = app.verticalScenesModel.items();
const ids = [];
for (const scene of session.scenes()) ids.push(scene.id);
for (const twin of twins) ids.push(twin.id);
console.log("portrait twins=" + twins.length + " distinct=" + new Set(ids).size
  + " linked=" + (app.portraitSceneIdFor(session.scenes()[1]) === twins[1].id));
session.callLater(function() { session.shutdown(); }, 10);' --skip-login
  expect_status 0
  expect_log "portrait twins=2 distinct=4 linked=true"
  jq -e '.session.verticalCanvasEnabled == true and (.session.verticalScenes | length) == 2
    and ([.session.scenes[].id] as $l | [.session.verticalScenes[].linkedSceneId] == $l)
    and ([.session.scenes[].id, .session.verticalScenes[].id] | unique | length) == 4' \
    "$session_file" > /dev/null || fail "unexpected portrait twins: $(head -c 600 "$session_file")"
  local twin_ids
  twin_ids=$(jq -c '[.session.verticalScenes[].id]' "$session_file")

  harness_run "$reach"'
const before = app.verticalScenesModel.items().map(function(t) { return t.id; }).join(",");
app.verticalCanvasEnabled = false;
const off = app.verticalScenesModel.count;
app.verticalCanvasEnabled = true;
const after = app.verticalScenesModel.items().map(function(t) { return t.id; }).join(",");
console.log("second run twins=" + before.split(",").length + " off=" + off + " kept=" + (before === after));
session.callLater(function() { session.shutdown(); }, 10);' --skip-login
  expect_status 0
  expect_log "second run twins=2 off=0 kept=true"
  [ "$(jq -c '[.session.verticalScenes[].id]' "$session_file")" = "$twin_ids" ] ||
    fail "portrait twin identifiers changed across runs"
}

case "$case_name" in
  quit) test_quit ;;
  layers) test_layers ;;
  script-error) test_script_error ;;
  persistence) test_persistence ;;
  crash-recovery) test_crash_recovery ;;
  portrait) test_portrait ;;
  *) echo "unknown case $case_name" >&2; exit 2 ;;
esac
harness_finish
