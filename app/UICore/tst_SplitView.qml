import QtQuick
import QtTest
import Orvo.Theme
import Orvo.UICore as Ui

// The split view's thin handle with its wide hit area, and the scroll bar's
// size and policies.
Item {
    id: scene

    width: 400
    height: 200

    Ui.SplitView {
        id: split

        anchors.fill: parent

        Rectangle { implicitWidth: 200; color: "black" }
        Rectangle { implicitWidth: 199; color: "black" }
    }

    Component {
        id: barComponent
        Ui.ScrollBar {}
    }

    TestCase {
        id: root

        name: "SplitView"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function _line() {
            return findChild(split, "splitHandleLine")
        }

        // The line sits at x 200; the pointer takes it up to 5 px beside it.
        function test_handleHitArea_data() {
            return [
                { tag: "on the line", x: 200, hovered: true },
                { tag: "5 px left", x: 195, hovered: true },
                { tag: "5 px right", x: 205, hovered: true },
                { tag: "6 px left", x: 194, hovered: false },
                { tag: "6 px right", x: 206, hovered: false },
            ]
        }

        function test_handleHitArea(data) {
            mouseMove(scene, 50, 100)
            mouseMove(scene, 60, 100)
            tryCompare(root._line(), "color", Theme.themeColors.splitView.border)
            mouseMove(scene, data.x, 100)
            mouseMove(scene, data.x, 101)
            if (data.hovered) {
                tryCompare(root._line(), "color", Theme.themeColors.splitView.primarySelection)
                compare(root._line().width, 2)
            } else {
                wait(50)
                compare(root._line().color, Theme.themeColors.splitView.border)
                compare(root._line().width, 1)
            }
            compare(root._line().parent.width, 1)
            compare(root._line().parent.x, 200)
        }

        function test_scrollBarThicknessAndPolicies() {
            const vertical = createTemporaryObject(barComponent, scene, { orientation: Qt.Vertical })
            compare(vertical.contentItem.implicitWidth, 6)
            const horizontal = createTemporaryObject(barComponent, scene, { orientation: Qt.Horizontal })
            compare(horizontal.contentItem.implicitHeight, 6)
            vertical.size = 1.0
            vertical.policy = Ui.ScrollBar.AlwaysOn
            tryCompare(vertical, "opacity", 1)
            vertical.policy = Ui.ScrollBar.AsNeeded
            tryCompare(vertical, "opacity", 0)
            vertical.size = 0.5
            vertical.active = true
            tryCompare(vertical, "opacity", 1)
        }
    }
}
