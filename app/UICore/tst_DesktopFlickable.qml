import QtQuick
import QtTest
import Orvo.UICore as Ui

// Presses on the flickable itself: left to what lies beneath unless
// dragging is enabled, then reported in `pressed`; a child's press leaves it
// alone, and leaving the interactive state clears it.
Item {
    id: scene

    width: 300
    height: 300

    MouseArea {
        id: beneath
        property int presses: 0
        anchors.fill: parent
        onPressed: beneath.presses++
    }

    Ui.DesktopFlickable {
        id: flickable
        anchors.fill: parent
        contentWidth: 600
        contentHeight: 600

        Rectangle {
            id: child
            width: 50
            height: 50
            MouseArea {
                anchors.fill: parent
            }
        }
    }

    SignalSpy { id: pressedSpy; target: flickable; signalName: "pressedChanged" }
    SignalSpy { id: draggingSpy; target: flickable; signalName: "draggingEnabledChanged" }

    TestCase {
        name: "DesktopFlickable"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
            flickable.draggingEnabled = false
            flickable.interactive = true
            flickable.contentX = 0
            flickable.contentY = 0
            beneath.presses = 0
            pressedSpy.clear()
            draggingSpy.clear()
        }

        function test_pressPassesBeneathWithoutDragging() {
            mousePress(flickable, 150, 150)
            compare(beneath.presses, 1)
            compare(flickable.pressed, false)
            mouseRelease(flickable, 150, 150)
            compare(pressedSpy.count, 0)
        }

        function test_pressAndReleaseAreReportedWithDragging() {
            flickable.draggingEnabled = true
            compare(draggingSpy.count, 1)
            flickable.draggingEnabled = true
            compare(draggingSpy.count, 1)
            mousePress(flickable, 150, 150)
            compare(flickable.pressed, true)
            compare(beneath.presses, 0)
            compare(pressedSpy.count, 1)
            mouseRelease(flickable, 150, 150)
            compare(flickable.pressed, false)
            compare(pressedSpy.count, 2)
        }

        function test_aPressNeverFlicksTheContent() {
            flickable.draggingEnabled = true
            mousePress(flickable, 200, 200)
            for (let i = 1; i <= 10; ++i)
                mouseMove(flickable, 200 - 10 * i, 200 - 10 * i)
            mouseRelease(flickable, 100, 100)
            compare(flickable.contentX, 0)
            compare(flickable.contentY, 0)
        }

        function test_leavingTheInteractiveStateClearsPressed() {
            flickable.draggingEnabled = true
            mousePress(flickable, 150, 150)
            compare(flickable.pressed, true)
            flickable.interactive = false
            compare(flickable.pressed, false)
            compare(pressedSpy.count, 2)
            mouseRelease(flickable, 150, 150)
            flickable.interactive = true
            flickable.interactive = false
            compare(pressedSpy.count, 2)
        }

        function test_aPressTakenByAChildLeavesPressedAlone() {
            flickable.draggingEnabled = true
            mousePress(child, 10, 10)
            compare(flickable.pressed, false)
            mouseRelease(child, 10, 10)
            compare(pressedSpy.count, 0)
        }

        function test_theWheelScrollsWhileInteractive() {
            mouseWheel(flickable, 150, 150, 0, -120)
            tryVerify(() => flickable.contentY > 0)
        }
    }
}
