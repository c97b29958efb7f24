import QtQuick
import QtQuick.Templates as T
import Orvo.Theme
import Orvo.UICore as Ui

// The button that starts and stops the live stream. A plain control: its
// caller sets the label, tooltip and look, and decides what a click does; it
// reads nothing of the session. The gradient means ready to go live, the flat
// grey look live, the spinner live while the configuration is applied.
T.Button {
    id: root

    required property string labelText
    required property string toolTipText
    required property bool showStartingIndicator
    required property bool showGoLiveGradient
    required property bool useLiveAFTheme

    property real _implicitWidth: 128
    property real _implicitHeight: 28

    // The colour of one state: pressed, else hovered, else normal.
    function _pick(normal, hovered, pressed) {
        return root.pressed ? pressed : (root.hovered ? hovered : normal)
    }

    text: root.labelText
    implicitWidth: root._implicitWidth
    implicitHeight: root._implicitHeight
    opacity: root.enabled ? 1 : Theme.disabledOpacity
    hoverEnabled: true

    background: Rectangle {
        id: buttonBackground
        objectName: "buttonBackground"
        radius: 5
        color: root._pick(Theme.colors.gray_700, Theme.colors.gray_600, Theme.colors.gray_500)
        gradient: root.showGoLiveGradient ? goLivegradient : null

        Behavior on color { ColorAnimation { duration: 80; easing.type: Easing.InOutSine } }
    }

    contentItem: Item {
        Row {
            id: contentRow
            objectName: "contentRow"
            // Direct geometry: padding and margins resolve differently from
            // one platform runtime to another.
            x: 8
            y: 6
            width: Math.max(root.width - 16, 0)
            height: Math.max(root.height - 12, 0)

            Ui.Text {
                width: contentRow.width - (startingIndicator.visible ? startingIndicator.width : 0)
                height: contentRow.height
                text: root.text
                font: Theme.interBold
                color: Theme.themeColors.button.primaryText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }

            Ui.IconImage {
                id: startingIndicator
                objectName: "startingIndicator"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.showStartingIndicator
                source: Theme.imageIcons.spinnerIcon
            }
        }
    }

    Ui.ToolTip {
        id: toolTip
        text: root.toolTipText
        visible: root.hovered && root.toolTipText !== ""
    }

    Gradient {
        id: goLivegradient
        objectName: "goLivegradient"

        readonly property color start: root.useLiveAFTheme ? "#026BFF" : "#247ADF"
        readonly property color startHovered: root.useLiveAFTheme ? "#1f7cff" : "#247ADF"
        readonly property color startPressed: root.useLiveAFTheme ? "#3b8cff" : "#247ADF"
        readonly property color stop: root.useLiveAFTheme ? "#00CAA5" : Theme.colors.orvo_indigo
        readonly property color stopHovered: root.useLiveAFTheme ? "#14c6a6" : "#AD79FF"
        readonly property color stopPressed: root.useLiveAFTheme ? "#3ac6ad" : "#BC92ff"

        orientation: Gradient.Horizontal
        GradientStop {
            position: 0
            color: root._pick(goLivegradient.start, goLivegradient.startHovered, goLivegradient.startPressed)
            Behavior on color { ColorAnimation { duration: 80; easing.type: Easing.InOutSine } }
        }
        GradientStop {
            position: 1
            color: root._pick(goLivegradient.stop, goLivegradient.stopHovered, goLivegradient.stopPressed)
            Behavior on color { ColorAnimation { duration: 80; easing.type: Easing.InOutSine } }
        }
    }
}
