import QtQuick
import QtTest
import Orvo.UICore as Ui

// The non-modal popup's outside input and the modal dialog wrapper.
Item {
    id: scene

    width: 400
    height: 300

    ListView {
        id: list

        x: 0
        y: 0
        width: 150
        height: 100
        model: 50
        delegate: Rectangle { width: 150; height: 20; color: index % 2 ? "gray" : "black" }
    }

    Rectangle {
        id: button

        property int presses: 0

        x: 300
        y: 250
        width: 80
        height: 40

        MouseArea {
            anchors.fill: parent
            onPressed: button.presses++
        }
    }

    Ui.Popup {
        id: popup

        x: 180
        y: 20
        width: 100
        height: 100
    }

    // A stand-in for a system dialog: open(), accepted and rejected.
    QtObject {
        id: fakeDialog

        property int opens: 0

        signal accepted()
        signal rejected()

        function open() { fakeDialog.opens++ }
    }

    Component {
        id: wrapperComponent
        Ui.ModalDialogWrapper {}
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: root

        name: "Popup"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_wheelOutsideIsSwallowed() {
            popup.open()
            tryCompare(popup, "opened", true)
            mouseWheel(list, 50, 50, 0, -240)
            compare(list.contentY, 0)
            popup.close()
            tryCompare(popup, "visible", false)
            mouseWheel(list, 50, 50, 0, -240)
            tryVerify(() => list.contentY > 0)
            list.contentY = 0
        }

        function test_pressOutsideClosesAndPassesThrough() {
            popup.open()
            tryCompare(popup, "opened", true)
            button.presses = 0
            mouseClick(button)
            compare(button.presses, 1)
            tryCompare(popup, "visible", false)
        }

        function test_wrapperOpensItsDialogAndClosesOnTheAnswer_data() {
            return [
                { tag: "accepted", answer: "accepted" },
                { tag: "rejected", answer: "rejected" },
            ]
        }

        function test_wrapperOpensItsDialogAndClosesOnTheAnswer(data) {
            fakeDialog.opens = 0
            const wrapper = createTemporaryObject(wrapperComponent, scene, { dialog: fakeDialog })
            const answers = createTemporaryObject(spyComponent, scene, { target: wrapper, signalName: data.answer })
            wrapper.open()
            tryCompare(fakeDialog, "opens", 1)
            verify(wrapper.modal)
            keyClick(Qt.Key_Escape)
            verify(wrapper.visible)
            fakeDialog[data.answer]()
            compare(answers.count, 1)
            tryCompare(wrapper, "visible", false)
        }

        // Nothing to answer: the wrapper must not leave the window blocked.
        function test_wrapperWithoutADialogRejectsAndCloses() {
            const wrapper = createTemporaryObject(wrapperComponent, scene, { dialog: null })
            const rejected = createTemporaryObject(spyComponent, scene, { target: wrapper, signalName: "rejected" })
            ignoreWarning(/opened without a dialog/)
            wrapper.open()
            tryCompare(rejected, "count", 1)
            tryCompare(wrapper, "visible", false)
            button.presses = 0
            mouseClick(button)
            compare(button.presses, 1)
        }
    }
}
