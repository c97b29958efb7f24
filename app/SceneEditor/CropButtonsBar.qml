import QtQuick
import Orvo as Orvo
import Orvo.Theme
import Orvo.UICore as Ui

// The Cancel and Done buttons of a crop in progress (not of a quick crop).
// Done is enabled only once the crop differs from how it was entered.
Rectangle {
    id: root

    required property Orvo.SceneEditor controller
    // The layer the view would crop: the lone selected unlocked layer.
    required property QtObject target
    required property point initialCropOffset
    required property size initialCropSize
    // Icons only, without spacing.
    property bool slimButtonsMode: false

    implicitWidth: cropButtonsRow.implicitWidth + 4
    implicitHeight: cropButtonsRow.implicitHeight + 4
    height: Math.max(implicitHeight, cancelCropButton.implicitHeight)
    visible: !!root.controller && !!root.controller.croppingTarget
        && root.controller.cropMode !== Orvo.SceneEditor.QuickCrop
    color: Theme.colors.gray_800
    radius: 5
    border.width: 1
    border.color: Theme.colors.gray_700

    // A click on a disabled button must not reach the canvas, where it could
    // change the selection and so apply the crop.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Row {
        id: cropButtonsRow
        anchors.fill: parent
        anchors.margins: 2
        spacing: root.slimButtonsMode ? 0 : 8

        Ui.Button {
            id: cancelCropButton
            objectName: "cancelCropButton"
            width: 80
            text: root.slimButtonsMode ? "" : qsTr("Cancel")
            icon.source: Theme.imageIcons.closeIcon
            fontWeight: Ui.Button.SemiBold
            buttonState: Ui.Button.SecondaryFilled
            iconColor: Theme.colors.gray_100
            textColor: Theme.colors.gray_100
            backgroundColor: hovered ? Theme.colors.gray_700 : Theme.colors.gray_800
            radius: hovered ? 3 : 5
            onClicked: {
                root.controller.cancelCrop()
                cancelCropButton.focus = false
            }
        }
        Ui.Button {
            id: applyCropButton
            objectName: "applyCropButton"
            width: 80
            text: root.slimButtonsMode ? "" : qsTr("Done")
            icon.source: Theme.imageIcons.circleCheckmarkIcon
            fontWeight: Ui.Button.Bold
            buttonState: Ui.Button.SecondaryFilled
            iconColor: Theme.colors.gray_50
            backgroundColor: hovered ? Theme.colors.gray_700 : Theme.colors.gray_800
            radius: hovered ? 3 : 5
            enabled: {
                const t = root.target
                if (!t || !root.controller.croppingTarget)
                    return false
                return t.offsetX !== root.initialCropOffset.x || t.offsetY !== root.initialCropOffset.y
                    || t.width !== root.initialCropSize.width || t.height !== root.initialCropSize.height
            }
            onClicked: {
                root.controller.applyCrop()
                applyCropButton.focus = false
            }
        }
    }
}
