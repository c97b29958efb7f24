import QtQuick
import QtTest
import Orvo.Theme
import Orvo.UICore as Ui

// The text field's value, Escape and keys; the text areas' Escape and Tab.
Item {
    id: scene

    width: 400
    height: 300

    property int outerKeys: 0

    // Arrow keys that reached the scene.
    Keys.onPressed: event => {
        if (event.key >= Qt.Key_Left && event.key <= Qt.Key_Down)
            scene.outerKeys++
    }

    Component {
        id: fieldComponent
        Ui.TextField {
            x: 10
            y: 10
            width: 200
            property bool escapeSeen: false
            onEditingFinished: escapeSeen = wasEscapePressed
        }
    }

    Component {
        id: areaComponent
        Ui.TextArea { x: 10; y: 60; width: 200 }
    }

    Component {
        id: fancyComponent
        Ui.FancyTextArea { x: 10; y: 150 }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: root

        name: "TextField"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
            scene.outerKeys = 0
            scene.forceActiveFocus()
        }

        function test_textFollowsValueWhileNotEditing() {
            const field = createTemporaryObject(fieldComponent, scene, { value: "one" })
            compare(field.text, "one")
            field.value = "two"
            compare(field.text, "two")
        }

        function test_escapeRestoresValueAndTellsEditingFinished() {
            const field = createTemporaryObject(fieldComponent, scene, { value: "name" })
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_X)
            compare(field.text, "x")
            keyClick(Qt.Key_Escape)
            verify(!field.activeFocus)
            compare(field.text, "name")
            verify(field.escapeSeen)
            tryCompare(field, "wasEscapePressed", false)
        }

        function test_returnEndsTheEditAndShowsTheValueAgain() {
            const field = createTemporaryObject(fieldComponent, scene, { value: "old" })
            const finished = createTemporaryObject(spyComponent, scene, { target: field, signalName: "accepted" })
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_N)
            keyClick(Qt.Key_Return)
            compare(finished.count, 1)
            verify(!field.activeFocus)
            compare(field.text, "old")
            field.value = "new"
            compare(field.text, "new")
        }

        // An outside change of the value while the user types leaves the
        // typing alone; the field shows the value once the edit ends.
        function test_outsideChangeKeepsTheUsersTyping() {
            const field = createTemporaryObject(fieldComponent, scene, { value: "start" })
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_B)
            field.value = "outside"
            compare(field.text, "ab")
            field.focus = false
            compare(field.text, "outside")
        }

        function test_arrowKeysNeverReachEnclosingItems_data() {
            return [
                { tag: "up", key: Qt.Key_Up, cursor: 2 },
                { tag: "down with shift", key: Qt.Key_Down, cursor: 2, modifiers: Qt.ShiftModifier },
                { tag: "left at the start", key: Qt.Key_Left, cursor: 0 },
                { tag: "right at the end", key: Qt.Key_Right, cursor: 4 },
            ]
        }

        function test_arrowKeysNeverReachEnclosingItems(data) {
            const field = createTemporaryObject(fieldComponent, scene, { value: "abcd" })
            field.forceActiveFocus()
            field.cursorPosition = data.cursor
            keyClick(data.key, data.modifiers || Qt.NoModifier)
            compare(scene.outerKeys, 0)
        }

        function test_drivenDisabledFieldKeepsFullOpacity() {
            const field = createTemporaryObject(fieldComponent, scene, { driven: true, enabled: false })
            compare(field.opacity, 1)
            compare(field.color, Theme.colors.orvo_mustard)
            compare(field.background.color, Theme.colors.orvo_dijon_mustard)
        }

        function test_rightClickMenuCopiesOnlyASelection() {
            const field = createTemporaryObject(fieldComponent, scene, { value: "abc" })
            mouseClick(field, 20, 10, Qt.RightButton)
            const copy = findChild(field, "menuItem")
            tryVerify(() => copy !== null && copy.visible)
            compare(copy.text, "Copy")
            verify(!copy.enabled)
        }

        function test_pasteReturnsTheFocusFirst() {
            const field = createTemporaryObject(fieldComponent, scene, { value: "" })
            const source = createTemporaryObject(fieldComponent, scene, { value: "copied", y: 40 })
            source.selectAll()
            source.copy()
            mouseClick(field, 20, 10, Qt.RightButton)
            const items = []
            const menu = findChild(field, "menu")
            tryVerify(() => menu !== null && menu.opened)
            for (let i = 0; i < menu.count; ++i)
                items.push(menu.itemAt(i))
            compare(items.map(item => item.text), ["Copy", "Paste", "Select All"])
            items[1].triggered()
            verify(field.activeFocus)
            compare(field.text, "copied")
        }

        function test_textAreaEscapeSignalsFirstAndKeepsText() {
            const area = createTemporaryObject(areaComponent, scene, { text: "lines" })
            const escapes = createTemporaryObject(spyComponent, scene, { target: area, signalName: "escapePressed" })
            area.forceActiveFocus()
            verify(area.editing)
            keyClick(Qt.Key_Escape)
            compare(escapes.count, 1)
            verify(!area.activeFocus)
            compare(area.text, "lines")
        }

        function test_textAreaTabMovesTheFocusOn() {
            const area = createTemporaryObject(areaComponent, scene, { text: "x" })
            const next = createTemporaryObject(fieldComponent, scene, { y: 120 })
            area.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            compare(area.text, "x")
            verify(!area.activeFocus)
        }

        function test_fancyTextAreaStates() {
            const fancy = createTemporaryObject(fancyComponent, scene)
            compare(fancy.width, 236)
            compare(fancy.height, 64)
            fancy.enabled = false
            compare(fancy.opacity, Theme.disabledOpacity)
            fancy.enabled = true
            fancy.forceActiveFocus()
            verify(fancy.textArea.activeFocus)
            keyClick(Qt.Key_Escape)
            verify(!fancy.textArea.activeFocus)
        }
    }
}
