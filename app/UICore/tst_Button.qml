import QtQuick
import QtTest
import QtQuick.Layouts
import Orvo.Theme
import Orvo.UICore as Ui

// The buttons' looks by state, read from grabbed pixels, and their keys.
Item {
    id: scene

    width: 300
    height: 200

TestCase {
    id: root

    name: "Button"
    when: windowShown

    Component {
        id: buttonComponent
        Ui.Button {
            x: 20
            y: 20
            width: 120
            text: ""
        }
    }

    Component {
        id: buttonIconComponent
        Ui.ButtonIcon {
            x: 40
            y: 40
        }
    }

    Component {
        id: linkComponent
        Ui.ButtonLink {
            x: 20
            y: 20
            text: "Open"
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function init() {
        failOnWarning(/.?/)
    }

    // Colours equal within one step of 255 per channel (blending rounds).
    function _sameColor(actual, expected, message) {
        const a = Qt.color(actual)
        const e = Qt.color(expected)
        const close = ["r", "g", "b", "a"].every(c => Math.abs(a[c] - e[c]) <= 1.5 / 255)
        verify(close, (message || "") + ": " + a + " != " + e)
    }

    function test_statesFillAndEdge_data() {
        return [
            { tag: "primary filled", state: Ui.Button.PrimaryFilled, hover: false,
              fill: Theme.themeColors.button.primaryBackground, edge: Theme.themeColors.button.primaryBackground },
            { tag: "primary filled hovered", state: Ui.Button.PrimaryFilled, hover: true,
              fill: "#2B98D3", edge: "#2B98D3" },
            { tag: "secondary filled", state: Ui.Button.SecondaryFilled, hover: false,
              fill: Theme.colors.gray_700, edge: Theme.colors.gray_700 },
            { tag: "warning filled hovered", state: Ui.Button.WarningFilled, hover: true,
              fill: Theme.colors.red_400, edge: Theme.colors.red_400 },
            { tag: "secondary outline", state: Ui.Button.SecondaryOutline, hover: false,
              fill: "black", edge: Theme.colors.gray_600 },
            { tag: "primary outline hovered", state: Ui.Button.PrimaryOutline, hover: true,
              fill: Qt.tint("black", "#80373739"), edge: "#2B98D3" },
            { tag: "warning outline", state: Ui.Button.WarningOutline, hover: false,
              fill: "black", edge: Theme.colors.red_300 },
        ]
    }

    function test_statesFillAndEdge(data) {
        const backdrop = createTemporaryQmlObject("import QtQuick; Rectangle { color: \"black\"; anchors.fill: parent }", scene)
        const button = createTemporaryObject(buttonComponent, backdrop, { buttonState: data.state })
        mouseMove(scene, 290, 190)
        if (data.hover) {
            mouseMove(button, 5, 5)
            mouseMove(button, 10, 10)
            tryVerify(() => button.hovered)
        }
        waitForRendering(button)
        const image = grabImage(backdrop)
        root._sameColor(image.pixel(button.x + 60, button.y + 14), data.fill, "fill")
        root._sameColor(image.pixel(button.x + 60, button.y), data.edge, "edge")
        compare(button.background.implicitHeight, 28)
    }

    function test_skeuomorphicToggleIsLitWhileChecked() {
        const button = createTemporaryObject(buttonComponent, scene, {
            buttonState: Ui.Button.PrimarySkeuomorphic, checkable: true, text: "Live" })
        compare(button.background.implicitHeight, 24)
        compare(button.fontPixelSize, 10)
        compare(button.fontWeight, Ui.Button.Bold)
        compare(button.horizontalPadding, 0)
        compare(button.background.border.width, 2)
        verify(button.background.gradient !== null)
        root._sameColor(button.textColor, Theme.colors.gray_300)
        button.checked = true
        root._sameColor(button.textColor, Theme.colors.orvo_process_blue)
        root._sameColor(button.borderColor, Theme.colors.orvo_process_blue)
    }

    function test_returnClicksWithoutToggling() {
        const button = createTemporaryObject(buttonComponent, scene, { checkable: true, text: "Go" })
        const clicks = createTemporaryObject(spyComponent, scene, { target: button, signalName: "clicked" })
        button.forceActiveFocus()
        verify(button.isSelected)
        keyClick(Qt.Key_Return)
        compare(clicks.count, 1)
        compare(button.checked, false)
        keyClick(Qt.Key_Space)
        compare(button.checked, true)
    }

    function test_disabledButtonFadesWhole() {
        const button = createTemporaryObject(buttonComponent, scene, { enabled: false })
        compare(button.opacity, Theme.disabledOpacity)
    }

    function test_iconWithoutTextIsCentredAndAFailedIconHides() {
        const button = createTemporaryObject(buttonComponent, scene, { "icon.source": Theme.imageIcons.plusIcon })
        const icon = findChild(button, "buttonIcon")
        verify(icon.visible)
        verify(!findChild(button, "buttonText").visible)
        compare(icon.Layout.alignment, Qt.AlignCenter)
        ignoreWarning(/Cannot open/)
        button.icon.source = "qrc:///Orvo/Theme/icons/no-such-icon.svg"
        tryVerify(() => !icon.visible)
    }

    function test_buttonIconSizesAndRing_data() {
        return [
            { tag: "icon only", variant: Ui.ButtonIcon.IconOnly, checkable: false, size: 28 },
            { tag: "no background", variant: Ui.ButtonIcon.IconNoBackground, checkable: false, size: 12 },
            { tag: "checkable", variant: Ui.ButtonIcon.IconOnly, checkable: true, size: 22 },
        ]
    }

    function test_buttonIconSizesAndRing(data) {
        const button = createTemporaryObject(buttonIconComponent, scene, { viewVariant: data.variant, checkable: data.checkable })
        compare(button.implicitWidth, data.size)
        compare(button.implicitHeight, data.size)
    }

    function test_checkableIconToggleShowsItsRingWhenChecked() {
        const button = createTemporaryObject(buttonIconComponent, scene, { checkable: true, width: 28, height: 28 })
        const ring = findChild(button, "buttonIconRing")
        verify(!ring.visible)
        button.checked = true
        verify(ring.visible)
        compare(ring.width, 34)
        compare(ring.radius, 8)
        root._sameColor(button.backgroundColor, Theme.themeColors.buttonIcon.backgroundSecondary)
    }

    function test_drivenIconButtonIgnoresAccessiblePress() {
        const button = createTemporaryObject(buttonIconComponent, scene, { viewVariant: Ui.ButtonIcon.Driven })
        verify(!button.Accessible.editable)
    }

    function test_linkUnderlinesOnHoverOnly() {
        const link = createTemporaryObject(linkComponent, scene)
        const underline = findChild(link, "buttonLinkUnderline")
        mouseMove(scene, 290, 190)
        verify(!underline.visible)
        mouseMove(link, 5, 5)
        mouseMove(link, 10, 10)
        tryVerify(() => underline.visible)
        link.underlineOnHover = false
        verify(!underline.visible)
        const padded = createTemporaryObject(linkComponent, scene, { leftPadding: 10 })
        compare(padded.implicitWidth, link.implicitWidth + 10)
    }

    function test_toolTipShowsOnlyWithTextWhileHovered() {
        const button = createTemporaryObject(buttonComponent, scene, { text: "Go" })
        const tip = findChild(button, "toolTip")
        mouseMove(scene, 290, 190)
        mouseMove(button, 5, 5)
        mouseMove(button, 10, 10)
        tryVerify(() => button.hovered)
        wait(150)
        verify(tip !== null)
        verify(!tip.visible)
        button.toolTipText = "Starts the stream"
        tryVerify(() => tip.opened)
        mouseMove(scene, 290, 190)
        tryVerify(() => !tip.visible)
    }
}
}
