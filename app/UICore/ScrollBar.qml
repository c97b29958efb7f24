import QtQuick
import QtQuick.Controls.Basic as Basic
import Orvo.Theme

// A thin flat scroll bar that fades in while the view scrolls or the bar is
// hovered, holds 100 ms after the last activity and fades out in 100 ms. It
// never shows while the content fits.
Basic.ScrollBar {
    id: root

    readonly property real _fadeDuration: 100
    property real _visuallyActiveDriver: (root.active || root.hovered) && root.size < 1.0 ? 1.0 : 0.0
    readonly property bool _visuallyActive: root._visuallyActiveDriver > 0

    Behavior on _visuallyActiveDriver {
        NumberAnimation { duration: root._fadeDuration }
    }

    opacity: root.policy === Basic.ScrollBar.AlwaysOn ? 1.0
        : root.policy === Basic.ScrollBar.AlwaysOff ? 0.0
        : root._visuallyActive ? 1.0 : 0.0

    Behavior on opacity {
        NumberAnimation { duration: root._fadeDuration }
    }

    contentItem: Rectangle {
        implicitWidth: root.orientation === Qt.Vertical ? 6 : 100
        implicitHeight: root.orientation === Qt.Vertical ? 100 : 6
        color: root.pressed ? Theme.themeColors.scrollbar.backgroundActive : Theme.themeColors.scrollbar.background
    }
}
