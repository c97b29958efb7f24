import QtQuick
import QtTest
import Orvo.UICore as Ui

// The inline name editor proposes cleaned, changed names only.
Item {
    id: scene

    width: 300
    height: 100

    property int outerKeys: 0

    // Arrow keys that reached the scene.
    Keys.onPressed: event => {
        if (event.key >= Qt.Key_Left && event.key <= Qt.Key_Down)
            scene.outerKeys++
    }

    Component {
        id: editorComponent
        Ui.TextEdit { x: 10; y: 10; width: 200; height: 24; text: "Camera" }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: root

        name: "TextEdit"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
            scene.outerKeys = 0
        }

        function _edit(typed) {
            const editor = createTemporaryObject(editorComponent, scene)
            const proposals = createTemporaryObject(spyComponent, scene, { target: editor, signalName: "valueProposed" })
            editor.startEdit()
            verify(editor.isEditingText)
            compare(editor._textInput.selectedText, "Camera")
            editor._textInput.text = typed
            return { editor: editor, proposals: proposals }
        }

        function test_proposals_data() {
            return [
                { tag: "trimmed", typed: "  Webcam  ", proposed: ["Webcam"] },
                { tag: "line breaks removed", typed: "Web\ncam\r", proposed: ["Webcam"] },
                { tag: "empty", typed: "", proposed: [] },
                { tag: "blank", typed: "   ", proposed: [] },
                { tag: "unchanged", typed: " Camera ", proposed: [] },
            ]
        }

        function test_proposals(data) {
            const edit = root._edit(data.typed)
            scene.forceActiveFocus()
            verify(!edit.editor.isEditingText)
            compare(edit.proposals.signalArguments.map(args => args[0]), data.proposed)
            compare(edit.editor._textInput.text, "Camera")
        }

        function test_escapeAndCancelProposeNothing() {
            let edit = root._edit("Other")
            keyClick(Qt.Key_Escape)
            compare(edit.proposals.count, 0)
            compare(edit.editor._textInput.text, "Camera")
            verify(!edit.editor._textInput.isEscapePressed)
            edit = root._edit("Other")
            edit.editor.cancelEdit()
            compare(edit.proposals.count, 0)
            verify(!edit.editor.isEditingText)
        }

        function test_enterProposesThenReportsTheKey() {
            const edit = root._edit("Mic")
            const order = []
            edit.editor.valueProposed.connect(() => order.push("proposed"))
            edit.editor.acceptedWithEnterKey.connect(() => order.push("enter"))
            keyClick(Qt.Key_Return)
            compare(order, ["proposed", "enter"])
            compare(scene.outerKeys, 0)
        }

        function test_arrowKeysStayInTheEditor() {
            root._edit("ab")
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Home)
            keyClick(Qt.Key_Left)
            compare(scene.outerKeys, 0)
        }
    }
}
