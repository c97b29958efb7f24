import QtQuick
import QtTest
import Orvo as Orvo
import Orvo.SceneEditor

// The canvas view without a scene loads and runs without a warning; Space
// turns pan mode on and off, and losing the focus ends it.
Item {
    id: scene

    width: 800
    height: 500

    Orvo.SceneEditor {
        id: editor
        scene: null
    }

    SceneEditorView {
        id: view
        anchors.left: parent.left
        anchors.top: parent.top
        width: 600
        height: 500
        controller: editor
        sceneRenderer: null
        selectionColor: "#0083CB"
        session: QtObject {
            property QtObject focusedScene: null
            property string developerWarning: ""
        }
        appApi: QtObject {
            property color viewportBackgroundColor: "#131313"
            property bool accessibilityShowFocusedPane: true
            signal revealSceneObjects(var sceneObjects, var props)
            function openSceneObjectContextMenu(props) {}
            function revealSceneObject(sceneObject) {}
        }
    }

    Rectangle {
        id: otherPane
        x: 600
        width: 200
        height: 500
        activeFocusOnTab: true
    }

    TestCase {
        name: "SceneEditorView"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
            view.forceActiveFocus()
        }

        function test_withoutASceneTheContentIsTheViewport() {
            compare(view.scene, null)
            compare(view.viewport.contentWidth, view.viewport.width)
            compare(view.viewport.contentHeight, view.viewport.height)
            view.sceneEditorViewControl.zoomToPoint(100, 100, 1.1)
            compare(editor.scale, 1)
        }

        function test_spaceTurnsPanModeOnUntilReleasedOrTheFocusGoes() {
            keyPress(Qt.Key_Space)
            verify(view.viewport.interactive)
            verify(!view.canvas.enabled)
            keyRelease(Qt.Key_Space)
            verify(!view.viewport.interactive)
            verify(view.canvas.enabled)

            keyPress(Qt.Key_Space)
            verify(view.viewport.interactive)
            otherPane.forceActiveFocus()
            verify(!view.viewport.interactive)
            keyRelease(Qt.Key_Space)
        }

        function test_theFocusedViewDrawsAFocusBorder() {
            verify(view.activeFocus)
            let edge = grabImage(scene).pixel(0, 250)
            verify(Qt.colorEqual(edge, "#545459"), "focused: " + edge)
            otherPane.forceActiveFocus()
            edge = grabImage(scene).pixel(0, 250)
            verify(Qt.colorEqual(edge, "#131313"), "unfocused: " + edge)
        }
    }
}
