import QtQuick
import QtTest
import OrvoTestSupport

// The runner's input helper: moves with modifiers, keys into another window
// and drops.
Item {
    id: scene

    width: 200
    height: 200

    MouseArea {
        id: hoverArea

        property int lastModifiers: -1

        anchors.fill: parent
        hoverEnabled: true
        onPositionChanged: mouse => hoverArea.lastModifiers = mouse.modifiers
    }

    DropArea {
        id: dropArea

        property var dropped: null

        x: 100
        y: 100
        width: 100
        height: 100
        keys: ["text/plain", "text/uri-list"]
        onDropped: drop => {
            dropArea.dropped = { text: drop.text, urls: drop.urls.map(String) }
            drop.accept()
        }
    }

    Window {
        id: otherWindow

        width: 100
        height: 100

        Item {
            id: keyTarget

            property var keys: []

            focus: true
            Keys.onPressed: event => keyTarget.keys.push([event.key, event.modifiers])
        }
    }

    TestCase {
        name: "TestInput"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_moveCarriesModifiers() {
            // The first hover after a window shows is lost: a warm-up move.
            TestInput.mouseMove(hoverArea, 5, 5)
            TestInput.mouseMove(hoverArea, 10, 10, Qt.ShiftModifier | Qt.ControlModifier)
            compare(hoverArea.lastModifiers, Qt.ShiftModifier | Qt.ControlModifier)
            TestInput.mouseMove(scene.Window.window, 20, 20)
            compare(hoverArea.lastModifiers, Qt.NoModifier)
        }

        function test_keysReachAnotherWindow() {
            otherWindow.show()
            otherWindow.requestActivate()
            // A window that is not active has no active focus item.
            tryVerify(() => {
                keyTarget.forceActiveFocus()
                return otherWindow.active && keyTarget.activeFocus
            })
            TestInput.keyClick(otherWindow, Qt.Key_A, Qt.AltModifier)
            compare(keyTarget.keys.filter(key => key[0] === Qt.Key_A), [[Qt.Key_A, Qt.AltModifier]])
            otherWindow.close()
        }

        function test_dropsReachADropArea() {
            verify(TestInput.drop(dropArea, 10, 10, { "text/plain": "hello" }, ["file:///tmp/a.png"]))
            compare(dropArea.dropped.text, "hello")
            compare(dropArea.dropped.urls, ["file:///tmp/a.png"])
            verify(!TestInput.drop(scene, 10, 10, { "text/plain": "outside" }))
        }
    }
}
