import QtQuick
import QtTest
import Orvo.Theme
import Orvo.UICore as Ui

// The tooltip's size, its arrow's side and clamp, and the text primitives'
// plain-text default.
Item {
    id: scene

    width: 400
    height: 300

    Component {
        id: targetComponent
        Rectangle {
            property alias tip: tip

            width: 16
            height: 16
            color: "gray"

            Ui.ToolTip {
                id: tip
            }
        }
    }

    Component {
        id: looseTipComponent
        Ui.ToolTip {}
    }

    Component {
        id: textComponent
        Ui.Text {}
    }

    Component {
        id: labelComponent
        Ui.Label {}
    }

    Component {
        id: frameComponent
        Ui.Frame {
            Item { implicitWidth: 50; implicitHeight: 20 }
        }
    }

    TestCase {
        id: root

        name: "ToolTip"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function _open(tip) {
            tip.visible = true
            tryCompare(tip, "opened", true)
        }

        function test_shortTextGetsTheSixtyPixelFloor() {
            const target = createTemporaryObject(targetComponent, scene, { x: 100, y: 100 })
            target.tip.text = "Hi"
            compare(target.tip.implicitWidth, 60)
            target.tip.maximumWidth = 40
            compare(target.tip.implicitWidth, 40)
        }

        function test_longTextWrapsOnlyUnderAMaximumWidth() {
            const target = createTemporaryObject(targetComponent, scene, { x: 10, y: 10 })
            target.tip.text = "A long explanation of what this control does when the user presses it"
            const natural = target.tip.implicitWidth
            verify(natural > 220)
            target.tip.maximumWidth = 220
            compare(target.tip.implicitWidth, 220)
            root._open(target.tip)
            verify(target.tip.height > 40)
        }

        // A 16-px target: the centred arrow position would be 2, held at 12.
        function test_arrowIsClampedAlongTheBubble() {
            const target = createTemporaryObject(targetComponent, scene, { x: 100, y: 100 })
            target.tip.text = "Some helpful text"
            root._open(target.tip)
            const arrow = findChild(target.tip.background, "toolTipArrow")
            compare(arrow.x, 12)
            verify(arrow.visible)
            verify(!target.tip._arrowAtBottom)
            fuzzyCompare(target.tip.y, 16 + 1.5147, 0.001)
        }

        function test_movingAnOpenBubbleReaimsTheArrow() {
            const target = createTemporaryObject(targetComponent, scene, { x: 150, y: 100, width: 100 })
            target.tip.text = "A tooltip wide enough to move"
            root._open(target.tip)
            const arrow = findChild(target.tip.background, "toolTipArrow")
            const aimed = () => arrow.mapToItem(scene, arrow.width / 2, arrow.height / 2).x
            fuzzyCompare(aimed(), target.x + 50, 1)
            target.tip.x = -40
            tryVerify(() => Math.abs(aimed() - (target.x + 50)) <= 1)
        }

        function test_arrowFollowsAFlipAboveTheTarget() {
            const target = createTemporaryObject(targetComponent, scene, { x: 100, y: scene.height - 20 })
            target.tip.text = "Flipped"
            root._open(target.tip)
            verify(target.tip.background.mapToItem(scene, 0, 0).y < target.y, "the bubble sits above")
            tryVerify(() => target.tip._arrowAtBottom)
        }

        function test_preferTopPositionPutsTheArrowBelow() {
            const target = createTemporaryObject(targetComponent, scene, { x: 100, y: 150 })
            target.tip.text = "Above"
            target.tip.preferTopPosition = true
            verify(target.tip._arrowAtBottom)
            root._open(target.tip)
            fuzzyCompare(target.tip.y, -(target.tip._bubbleHeight + 10), 0.001)
        }

        function test_tooltipWithoutTargetHasNoArrow() {
            const tip = createTemporaryObject(looseTipComponent, null)
            verify(!tip._arrowShouldBeVisible)
            compare(tip.y, 0)
        }

        function test_outsideTextIsPlainUnlessACallerOptsIn_data() {
            return [
                { tag: "text", component: textComponent },
                { tag: "label", component: labelComponent },
            ]
        }

        function test_outsideTextIsPlainUnlessACallerOptsIn(data) {
            const item = createTemporaryObject(data.component, scene, { text: "<b>Cam</b>" })
            compare(item.textFormat, Text.PlainText)
            compare(item.font.family, Theme.interFamily)
            compare(item.font.pixelSize, 12)
            compare(item.color, Theme.themeColors.foreground)
            const target = createTemporaryObject(targetComponent, scene)
            compare(target.tip.textFormat, Text.PlainText)
        }

        function test_frameGrowsWithItsPadding() {
            const frame = createTemporaryObject(frameComponent, scene)
            compare(frame.implicitWidth, 50)
            frame.padding = 8
            compare(frame.implicitWidth, 66)
            compare(frame.implicitHeight, 36)
            compare(frame.background.radius, 10)
        }
    }
}
