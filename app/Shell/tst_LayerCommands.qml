import QtQuick
import QtTest

// The layer-editing commands of the main window over a stand-in scene: the
// alignments move the bounding box as one undo step, the stacking commands
// move rows within their parent, grouping needs one parent, and the keyboard
// move checks its arguments.
TestCase {
    id: testCase
    name: "LayerCommands"

    property var commands: null
    property var calls: []

    // A layer with the geometry the commands read.
    component FakeLayer: QtObject {
        property real x: 100
        property real y: 50
        property rect boundingBox: Qt.rect(90, 40, 200, 100)
        function createMementoUndoCommand(description) {
            testCase.calls.push("memento " + description)
            return { execute: () => testCase.calls.push("execute") }
        }
    }
    FakeLayer { id: layer }

    // Rows of the stand-in layer model: `parent` names the parent row list.
    property var rows: []
    function index(row, parent) { return { row: row, parent: parent, layer: layer } }

    QtObject {
        id: scene
        property real width: 1920
        property real height: 1080
        readonly property QtObject selectionModel: QtObject {
            property var selectedIndexes: []
            signal selectionChanged()
            function topLevelSortedSelectedIndexes() { return testCase.rows }
        }
        readonly property QtObject layers: QtObject {
            property int count: 4
            function get(index) { return index.layer }
            function rowCount(parent) { return count }
            function moveRow(sourceParent, sourceRow, destinationParent, destinationRow) {
                testCase.calls.push("moveRow " + sourceRow + " " + destinationRow)
            }
        }
    }
    QtObject {
        id: window
        function currentSession() { return session }
    }
    QtObject {
        id: session
        property QtObject focusedScene: scene
    }
    QtObject {
        id: controller
        function groupSelectedSceneObjects(s) { testCase.calls.push("group") }
        function toggleVisibility(layers) { testCase.calls.push("toggleVisibility " + layers.length) }
    }

    function initTestCase() {
        const component = Qt.createComponent("qrc:/Orvo/Shell/LayerCommands.qml")
        compare(component.status, Component.Ready, component.errorString())
        commands = component.createObject(testCase, { window: window, layerController: controller })
        verify(commands)
    }

    function init() {
        calls = []
        rows = []
        scene.selectionModel.selectedIndexes = []
    }

    function command(id) {
        const found = Array.prototype.find.call(commands.commands, c => c.commandID === id)
        verify(found, id)
        return found
    }

    function test_alignments_move_the_bounding_box_as_one_undo_step_data() {
        // Layer at (100, 50) whose bounding box is (90, 40, 200 x 100) on a
        // 1920 x 1080 canvas.
        return [
            { tag: "center", id: "centerObjectOnCanvasAction", x: 860, y: 490, name: "Align center" },
            { tag: "top left", id: "alignObjectTopLeftOnCanvasAction", x: 10, y: 10, name: "Align top left" },
            { tag: "top right", id: "alignObjectTopRightOnCanvasAction", x: 1730, y: 10, name: "Align top right" },
            { tag: "bottom right", id: "alignObjectBottomRightOnCanvasAction", x: 1730, y: 990,
              name: "Align bottom right" },
            { tag: "bottom left", id: "alignObjectBottomLeftOnCanvasAction", x: 10, y: 990, name: "Align bottom left" },
            { tag: "center left", id: "alignObjectCenterLeftOnCanvasAction", x: 10, y: 490, name: "Align center left" },
            { tag: "center right", id: "alignObjectCenterRightOnCanvasAction", x: 1730, y: 490,
              name: "Align center right" },
            { tag: "center top", id: "alignObjectCenterTopOnCanvasAction", x: 860, y: 10, name: "Align center top" },
            { tag: "center bottom", id: "alignObjectCenterBottomOnCanvasAction", x: 860, y: 990,
              name: "Align center bottom" },
        ]
    }

    function test_alignments_move_the_bounding_box_as_one_undo_step(data) {
        layer.x = 100
        layer.y = 50
        scene.selectionModel.selectedIndexes = [index(0, null)]
        command("orvo.sceneEditor.sceneObject." + data.id).trigger()
        compare(layer.x, data.x)
        compare(layer.y, data.y)
        compare(calls, ["memento " + data.name, "execute"])
    }

    function test_alignments_need_exactly_one_selected_row() {
        scene.selectionModel.selectedIndexes = [index(0, null), index(1, null)]
        command("orvo.sceneEditor.sceneObject.centerObjectOnCanvasAction").trigger()
        compare(calls, [])
    }

    function test_stacking_moves_rows_within_their_parent_data() {
        return [
            { tag: "move up", id: "moveUpAction", row: 2, calls: ["moveRow 2 1"] },
            { tag: "move up on the first row", id: "moveUpAction", row: 0, calls: [] },
            { tag: "move down", id: "moveDownAction", row: 2, calls: ["moveRow 2 4"] },
            { tag: "move down on the last row", id: "moveDownAction", row: 3, calls: [] },
            { tag: "bring to front", id: "bringToFrontAction", row: 2, calls: ["moveRow 2 0"] },
            { tag: "send to back", id: "sendToBackAction", row: 1, calls: ["moveRow 1 4"] },
        ]
    }

    function test_stacking_moves_rows_within_their_parent(data) {
        rows = [index(data.row, null)]
        command("orvo.sceneObject." + data.id).trigger()
        compare(calls, data.calls)
    }

    function test_grouping_needs_one_parent() {
        const parentA = {}
        rows = [index(0, parentA), index(1, {})]
        command("orvo.sceneEditor.sceneObject.groupSelectionAction").trigger()
        compare(calls, [])
        rows = [index(0, parentA), index(1, parentA)]
        command("orvo.sceneEditor.sceneObject.groupSelectionAction").trigger()
        compare(calls, ["group"])
    }

    function test_visibility_goes_to_the_layer_controller() {
        rows = [index(0, null), index(1, null)]
        command("orvo.sceneEditor.sceneObject.toggleVisibility").trigger()
        compare(calls, ["toggleVisibility 2"])
    }

    function test_the_keyboard_move_checks_its_arguments_data() {
        return [
            { tag: "two arguments", args: [1, 2], warning: "Three arguments are required to run this commandAction." },
            { tag: "no scene editor", args: [{}, Qt.point(1, 0), 0], warning: "First argument should be a valid Orvo.SceneEditor" },
            { tag: "no direction", args: [{ selectedUnlockedItems: [] }, null, 0],
              warning: "Second argument should be a valid value" },
            { tag: "no modifiers", args: [{ selectedUnlockedItems: [] }, Qt.point(1, 0), "shift"],
              warning: "Third argument should be a valid value" },
        ]
    }

    function test_the_keyboard_move_checks_its_arguments(data) {
        ignoreWarning(data.warning)
        commands.moveItems(data.args)
    }
}
