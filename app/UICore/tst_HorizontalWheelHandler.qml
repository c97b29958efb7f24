import QtQuick
import QtTest
import Orvo.UICore as Ui

// The ordinary wheel over a row that scrolls sideways moves it sideways; a
// wheel that is already horizontal passes as it is.
Item {
    id: scene
    width: 200
    height: 60

TestCase {
    id: testCase
    name: "HorizontalWheelHandler"
    when: windowShown

    Flickable {
        id: row
        parent: scene
        width: 200
        height: 60
        contentWidth: 2000
        contentHeight: 60
        boundsBehavior: Flickable.StopAtBounds
        Rectangle { width: 2000; height: 60; color: "grey" }
    }

    Ui.HorizontalWheelHandler {
        id: handler
        source: row
        target: row
    }

    function init() {
        failOnWarning(/.?/)
        row.contentX = 0
        row.contentY = 0
    }

    function test_a_vertical_wheel_scrolls_sideways() {
        mouseWheel(row, 100, 30, 0, -120)
        tryVerify(() => row.contentX > 0)
        compare(row.contentY, 0)
    }

    function test_a_horizontal_wheel_passes_unchanged() {
        row.contentX = 500
        mouseWheel(row, 100, 30, 120, 0)
        tryVerify(() => row.contentX < 500)
    }
}
}
