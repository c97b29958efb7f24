import QtQuick
import Orvo as Orvo

// A translucent developer overlay with a text and the session's developer
// warning; magenta while there is a warning.
Rectangle {
    id: root

    required property string text

    // Read only while shown: processes without a session never show it.
    readonly property string _warning: root.visible ? String(Orvo.Session.developerWarning ?? "") : ""

    implicitWidth: label.implicitWidth + 10
    implicitHeight: label.implicitHeight + 10
    width: implicitWidth
    height: implicitHeight
    opacity: 0.5
    color: root._warning !== "" ? "magenta" : "black"

    Text {
        id: label
        x: 5
        y: 5
        color: "white"
        textFormat: Text.PlainText
        text: root.text + "\n" + root._warning
    }
}
