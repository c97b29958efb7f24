import QtQuick
import QtQuick.Controls.Basic as Basic
import Orvo.Theme
import Orvo.UICore as Ui

// A square button that shows only its icon, in five variants and three
// palettes; checkable, it is the application's icon toggle, whose ring
// reaches 3 px beyond the button while hovered or checked.
Basic.Button {
    id: root

    enum ViewVariant {
        IconOnly,
        IconFilled,
        IconOutline,
        IconNoBackground,
        Driven
    }

    enum ColorPalette {
        Primary,
        Secondary,
        Warning
    }

    property int viewVariant: ButtonIcon.IconOnly
    property int colorPalette: ButtonIcon.Secondary
    property string accessibleName: ""
    property string accessibleDescription: ""
    property real backgroundRadius: 5
    property real iconRotation: 0
    // Declared for callers; icons keep their own colours.
    property color iconColor
    property color backgroundColor: root._defaultBackgroundColor()
    property color borderColor: root._defaultBorderColor()

    readonly property real _borderWidth: 1
    readonly property bool _noBackground: root.viewVariant === ButtonIcon.IconNoBackground
    property real _implicitWidth: root._noBackground ? 12 : root.checkable ? 22 : 28
    property real _implicitHeight: root._implicitWidth
    property real _growWidth: root._noBackground ? 12 : 28
    property real _growHeight: root._growWidth
    property real _growDelta: root.checkable && !root._noBackground ? 6 : 0
    readonly property real _noBackgroundWidth: 12
    readonly property bool _isDriven: root.viewVariant === ButtonIcon.Driven

    function _paletteBackground() {
        const colors = Theme.themeColors.buttonIcon
        switch (root.colorPalette) {
        case ButtonIcon.Primary: return colors.backgroundPrimary
        case ButtonIcon.Warning: return colors.backgroundWarning
        default: return colors.backgroundSecondary
        }
    }

    function _paletteHover() {
        const colors = Theme.themeColors.buttonIcon
        switch (root.colorPalette) {
        case ButtonIcon.Primary: return colors.primaryHovered
        case ButtonIcon.Warning: return colors.warningHovered
        default: return colors.secondaryHovered
        }
    }

    function _defaultBackgroundColor() {
        const colors = Theme.themeColors.buttonIcon
        if (root.checkable && root._isDriven)
            return root.checked ? Theme.colors.orvo_mustard : Theme.colors.gray_700
        if (root.checkable && root.checked && !root._noBackground)
            return root._paletteBackground()
        if (root.checkable)
            return "transparent"
        switch (root.viewVariant) {
        case ButtonIcon.IconFilled:
            return root.hovered ? root._paletteHover() : root._paletteBackground()
        case ButtonIcon.IconOutline:
            return root.hovered ? root._paletteHover() : "transparent"
        case ButtonIcon.IconOnly:
            if (!root.hovered)
                return "transparent"
            return root.colorPalette === ButtonIcon.Primary ? colors.primaryHovered
                : root.colorPalette === ButtonIcon.Warning ? colors.warningHovered
                : colors.backgroundIconOnlyHovered
        default:
            return "transparent"
        }
    }

    function _defaultBorderColor() {
        if (root.checkable) {
            return root.viewVariant === ButtonIcon.IconOnly && (root.checked || root.hovered)
                ? root._paletteBackground() : "transparent"
        }
        return root.viewVariant === ButtonIcon.IconOutline ? root._paletteBackground() : "transparent"
    }

    opacity: root.enabled ? 1 : Theme.disabledOpacity
    padding: 0
    horizontalPadding: 0
    spacing: 0
    icon.width: 12
    icon.height: 12
    implicitWidth: root.checkable ? root._implicitWidth : Math.max(root.implicitBackgroundWidth, root._implicitWidth)
    implicitHeight: root.checkable ? root._implicitHeight : Math.max(root.implicitBackgroundHeight, root._implicitHeight)

    Accessible.role: Accessible.Button
    Accessible.name: root.accessibleName
    Accessible.description: root.accessibleDescription
    Accessible.editable: root.enabled && !root._isDriven
    Accessible.onPressAction: {
        if (root.Accessible.editable)
            root.clicked()
    }

    contentItem: Item {
        Ui.IconImage {
            anchors.centerIn: parent
            source: root.icon.source
            sourceSize: Qt.size(root.icon.width, root.icon.height)
            rotation: root.iconRotation
        }
    }

    background: Rectangle {
        id: ring

        objectName: "buttonIconRing"
        implicitWidth: root.checkable ? root._growWidth : root._implicitWidth
        implicitHeight: root.checkable ? root._growHeight : root._implicitHeight
        x: (root.width - ring.width) / 2
        y: (root.height - ring.height) / 2
        width: root.checkable ? root.width + root._growDelta : root.width
        height: root.checkable ? root.height + root._growDelta : root.height
        color: "transparent"
        radius: root.checked ? 8 : root.backgroundRadius
        border.width: root.checkable && root.checked && root.hovered ? root._borderWidth : 0
        border.color: root.borderColor
        visible: root._isDriven || (root.checkable ? root.hovered || root.checked : !root._noBackground)

        Rectangle {
            objectName: "buttonIconFill"
            anchors.centerIn: parent
            width: root.checkable ? ring.width - root._growDelta : ring.width
            height: root.checkable ? ring.height - root._growDelta : ring.height
            color: root.backgroundColor
            border.color: root.borderColor
            border.width: root._borderWidth
            radius: root.backgroundRadius
        }
    }
}
