import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Orvo.Theme
import Orvo.UICore as Ui

// The captioned push button in eight looks (filled, outline and compact
// skeuomorphic, each primary, secondary or warning), with an optional 12-px
// icon and its own tooltip. A checkable skeuomorphic button is the lit
// toggle: its caption and border take `skeuomorphicColor` while checked.
// Looks change at once; nothing animates.
Basic.Button {
    id: root

    enum ButtonState {
        PrimaryFilled,
        SecondaryFilled,
        WarningFilled,
        PrimaryOutline,
        SecondaryOutline,
        WarningOutline,
        WarningSkeuomorphic,
        PrimarySkeuomorphic
    }

    enum FontWeight {
        Regular,
        SemiBold,
        Bold
    }

    property int horizontalTextAlignment: TextEdit.AlignHCenter
    property int fontPixelSize: root._skeuomorphic ? 10 : 12
    property int fontWeight: root._skeuomorphic || root.buttonState === Button.SecondaryFilled
        ? Button.Bold : Button.Regular
    // Lets a dialog tell which of its buttons is selected.
    readonly property bool isSelected: root.activeFocus
    property string toolTipText: ""
    // Declared for callers; icons keep their own colours.
    property color iconColor: "white"
    property real iconRotation: 0
    property int buttonState: Button.SecondaryOutline
    property color skeuomorphicColor: root.buttonState === Button.WarningSkeuomorphic
        ? Theme.colors.red_300
        : root.buttonState === Button.PrimarySkeuomorphic ? Theme.colors.orvo_process_blue : "white"
    property real radius: 5
    property color textColor: root._defaultTextColor()
    property color borderColor: root._defaultBorderColor()
    property color backgroundColor: root._defaultBackgroundColor()

    readonly property bool _skeuomorphic: root.buttonState === Button.WarningSkeuomorphic
        || root.buttonState === Button.PrimarySkeuomorphic
    readonly property bool _filled: root.buttonState === Button.PrimaryFilled
        || root.buttonState === Button.SecondaryFilled
        || root.buttonState === Button.WarningFilled
    readonly property bool _hoveredEnabled: root.hovered && root.enabled

    function _defaultBackgroundColor() {
        const colors = Theme.themeColors.button
        switch (root.buttonState) {
        case Button.PrimaryFilled:
            return root._hoveredEnabled ? colors.primaryHoveredBG : colors.primaryBackground
        case Button.SecondaryFilled:
            return root.pressed ? colors.secondaryPressedBG
                                : root.hovered ? colors.secondaryHoveredBG : colors.secondaryBackground
        case Button.WarningFilled:
            return root._hoveredEnabled ? colors.warningHoveredBG : colors.warningBackground
        case Button.PrimaryOutline:
        case Button.SecondaryOutline:
            if (root.checkable)
                return root.checked ? colors.secondaryBackground : "transparent"
            return root._hoveredEnabled ? "#80373739" : "transparent"
        case Button.WarningOutline:
            return root._hoveredEnabled ? "#80373739" : "transparent"
        default:
            if (root.checkable && root.pressed)
                return Theme.colors.gray_base
            return root._hoveredEnabled ? Theme.colors.gray_800 : "transparent"
        }
    }

    function _defaultBorderColor() {
        const colors = Theme.themeColors.button
        switch (root.buttonState) {
        case Button.PrimaryOutline:
            return root._hoveredEnabled ? colors.primaryOutlineHoveredBorder : colors.primaryOutlineBorder
        case Button.SecondaryOutline:
            return root._hoveredEnabled ? colors.secondaryOutlineHoveredBorder : colors.secondaryOutlineBorder
        case Button.WarningOutline:
            return root._hoveredEnabled ? colors.warningOutlineHoveredBorder : colors.warningOutlineBorder
        case Button.WarningSkeuomorphic:
        case Button.PrimarySkeuomorphic:
            return root.checkable && root.checked ? root.skeuomorphicColor : Theme.colors.black
        default:
            return Theme.colors.white
        }
    }

    function _defaultTextColor() {
        if (root._skeuomorphic) {
            if (root.checkable && root.checked)
                return root.skeuomorphicColor
            if (root.checkable && root.pressed)
                return Theme.colors.gray_300
            return root._hoveredEnabled ? Theme.themeColors.button.primaryText : Theme.colors.gray_300
        }
        return Theme.themeColors.button.primaryText
    }

    function _borderWidth() {
        if (root._filled)
            return 0
        if (root._skeuomorphic)
            return root.checkable && root.pressed ? 1 : 2
        return root.checkable ? 0 : 1
    }

    text: qsTr("Button")
    opacity: root.enabled ? 1 : Theme.disabledOpacity
    verticalPadding: 0
    horizontalPadding: root._skeuomorphic ? 0 : root.padding + 2
    implicitWidth: Math.max(root.implicitBackgroundWidth + root.leftInset + root.rightInset,
                            root.implicitContentWidth + root.leftPadding + root.rightPadding)
    implicitHeight: Math.max(root.implicitBackgroundHeight + root.topInset + root.bottomInset,
                             root.implicitContentHeight + root.topPadding + root.bottomPadding)

    // Return clicks without toggling a checkable button, and the key goes on
    // to the ancestors.
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return) {
            root.clicked()
            event.accepted = false
        }
    }

    contentItem: RowLayout {
        spacing: root.spacing

        Ui.IconImage {
            id: iconImage

            objectName: "buttonIcon"
            source: root.icon.source
            rotation: root.iconRotation
            visible: String(root.icon.source) !== "" && iconImage.status !== Image.Error
            Layout.minimumWidth: 12
            Layout.maximumWidth: 12
            Layout.minimumHeight: 12
            Layout.maximumHeight: 12
            Layout.alignment: caption.visible ? Qt.AlignVCenter | Qt.AlignLeft : Qt.AlignCenter
        }

        Ui.Text {
            id: caption

            objectName: "buttonText"
            text: root.text
            visible: root.text !== ""
            leftPadding: 0
            rightPadding: 0
            color: root.textColor
            horizontalAlignment: root.horizontalTextAlignment
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font.pixelSize: root.fontPixelSize
            font.weight: root.fontWeight === Button.Bold ? Font.Bold
                : root.fontWeight === Button.SemiBold ? Font.DemiBold : Font.Normal
            Layout.fillWidth: true
        }
    }

    background: Rectangle {
        implicitHeight: root._skeuomorphic ? 24 : 28
        radius: root.radius
        color: root.backgroundColor
        border.color: root.borderColor
        border.width: root._borderWidth()
        gradient: root._skeuomorphic && !root._hoveredEnabled ? skeuomorphicGradient : null

        Gradient {
            id: skeuomorphicGradient

            GradientStop { position: 0; color: Theme.colors.gray_20 }
            GradientStop { position: 1; color: Theme.colors.gray_10 }
        }
    }

    Ui.ToolTip {
        parentComponent: root
        text: root.toolTipText
        enabled: root.toolTipText !== ""
        visible: root.toolTipText !== "" && root.hovered
    }
}
