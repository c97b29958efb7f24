import QtQuick
import QtQuick.Templates as T

// The application's tooltip: the one object behind every attached ToolTip.
// Its text comes from outside (layer and device names), so it is plain text.
T.ToolTip {
    id: root

    x: parent ? (parent.width - root.implicitWidth) / 2 : 0
    y: -root.implicitHeight - 4
    implicitWidth: Math.max(root.implicitBackgroundWidth + root.leftInset + root.rightInset,
                            root.implicitContentWidth + root.leftPadding + root.rightPadding)
    implicitHeight: Math.max(root.implicitBackgroundHeight + root.topInset + root.bottomInset,
                             root.implicitContentHeight + root.topPadding + root.bottomPadding)
    margins: 0
    padding: 6
    delay: 500
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: Text {
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: "#f2f2f5"
        font.pixelSize: 12
    }

    background: Rectangle {
        color: "#2b2b31"
        border.color: "#3c3c44"
        radius: 4
    }
}
