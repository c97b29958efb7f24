#!/usr/bin/env bash
# Whole-program tests of the scene editor's controllers, driven by a
# start-up script that reaches the QML singletons through a small QML object.
#   scene_editor_test.sh ORVO_STUDIO CASE   (under tests/tools/with-display)
set -u
. "$(dirname "$0")/harness.sh"

harness_init "$1"
case_name=$2

# The script's prelude: a fresh scene, the controllers and the undo system.
prelude='const scene = session.addScene();
const tools = Qt.createQmlObject("import QtQml; import Orvo; import Orvo.SceneEditor; QtObject {"
  + " readonly property var controller: SceneObjectController;"
  + " readonly property var manager: SceneManager;"
  + " readonly property var undo: Session.undoSystem }", scene, "tools");
function rect(layer) { return layer.x + "," + layer.y + "," + layer.width + "," + layer.height; }
function quitSoon() { session.callLater(function() { session.shutdown(); }, 10); }'

# Creating "Probe" through the controller: one "Insert" step whose undo and
# redo keep the layer's id, and a "Delete" step whose undo brings it back
# under the same id.
test_create_remove() {
  harness_run "$prelude"'
const helper = session.addLayerByName("Rectangle");
const kind = helper.sceneObjectSource;
tools.controller.removeSceneObjects(helper);
const probe = tools.controller.createSceneObject(scene, kind, { name: "Probe" });
const id = probe.id;
console.log("created " + probe.name + " undo=" + tools.undo.nextUndoText);
tools.undo.undo();
console.log("after undo: " + scene.layers.items().length + " layers");
tools.undo.redo();
const again = scene.layers.items()[0];
console.log("after redo: same id=" + (again.id === id) + " name=" + again.name);
tools.controller.removeSceneObjects(again);
console.log("remove undo=" + tools.undo.nextUndoText);
tools.undo.undo();
console.log("after undoing the removal: same id=" + (scene.layers.items()[0].id === id));
quitSoon();'
  expect_status 0
  expect_log "created Probe undo=Insert"
  expect_log "after undo: 0 layers"
  expect_log "after redo: same id=true name=Probe"
  expect_log "remove undo=Delete"
  expect_log "after undoing the removal: same id=true"
}

# A (0,0,50,50) dragged 45 px towards B (100,0,100,100) snaps to x 50 as one
# "Move" step, undone to 0 and redone to 50; with Control it stays at 45 and
# the guides still hold the shared top edge.
test_move() {
  harness_run "$prelude"'
const a = session.addLayerByName("Rectangle");
a.x = 0; a.y = 0; a.width = 50; a.height = 50;
const b = session.addLayerByName("Rectangle");
b.x = 100; b.y = 0; b.width = 100; b.height = 100;
function drag(modifiers) {
  tools.manager.translateItems([a], [Qt.point(0, 0)], 45, 0, false);
  tools.manager.translationSnap(Qt.rect(a.x, a.y, 50, 50), 0, [a], 0, false, modifiers);
}
drag(0);
tools.manager.clearSnappingModel();
tools.manager.endTranslateItems();
console.log("snapped x=" + a.x + " undo=" + tools.undo.nextUndoText);
tools.undo.undo();
console.log("undo x=" + a.x);
tools.undo.redo();
console.log("redo x=" + a.x);
drag(0x04000000);
const guides = tools.manager.snappingLinesModel;
let topEdge = false;
for (let i = 0; i < guides.length; ++i) {
  const g = guides[i];
  if (g.y1 === 0 && g.y2 === 0 && Math.min(g.x1, g.x2) <= 45 && Math.max(g.x1, g.x2) >= 100)
    topEdge = true;
}
console.log("control x=" + a.x + " top edge guide=" + topEdge);
tools.manager.clearSnappingModel();
tools.manager.endTranslateItems();
quitSoon();'
  expect_status 0
  expect_log "snapped x=50 undo=Move"
  expect_log "undo x=0"
  expect_log "redo x=50"
  expect_log "control x=45 top edge guide=true"
}

# A (0,0,100,100) scaled about its left side by +50 becomes (0,0,150,100),
# with Alt (-50,0,200,100), each one "Scale" step; layers turned 0 and 30
# degrees refuse to scale together.
test_scale() {
  harness_run "$prelude"'
const a = session.addLayerByName("Rectangle");
a.x = 0; a.y = 0; a.width = 100; a.height = 100;
const frame = Qt.createQmlObject("import QtQuick; Item {}", scene, "frame");
function scale(layers, modifiers) {
  frame.x = 0; frame.y = 0; frame.width = 100; frame.height = 100; frame.rotation = 0;
  tools.manager.beginScaleItems(frame, layers, Qt.rect(0, 0, 100, 100));
  tools.manager.scaleItem(-1, 0, 50, 0, false, false, 0, modifiers);
  tools.manager.endScaleItems();
  tools.manager.clearSnappingModel();
}
scale([a], 0);
console.log("scaled " + rect(a) + " undo=" + tools.undo.nextUndoText);
tools.undo.undo();
scale([a], 0x08000000);
console.log("about the centre " + rect(a));
tools.undo.undo();
const b = session.addLayerByName("Rectangle");
b.x = 0; b.y = 0; b.width = 100; b.height = 100; b.rotation = 30;
scale([a, b], 0);
console.log("mixed " + rect(a) + " / " + rect(b));
quitSoon();'
  expect_status 0
  expect_log "scaled 0,0,150,100 undo=Scale"
  expect_log "about the centre -50,0,200,100"
  expect_log "All drag items must have the same rotation."
  expect_log "mixed 0,0,100,100 / 0,0,100,100"
}

case "$case_name" in
  create-remove) test_create_remove ;;
  move) test_move ;;
  scale) test_scale ;;
  *) echo "unknown case $case_name" >&2; exit 2 ;;
esac
harness_finish
