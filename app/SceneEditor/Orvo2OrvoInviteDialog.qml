import QtQuick
import QtQuick.Controls

// Invites others to a collaboration room.
// Least form: a popup naming the room; the invitation itself comes with the
// collaboration rooms.
Popup {
    id: root

    required property string roomId

    anchors.centerIn: parent
    modal: true
    margins: 0

    contentItem: Label {
        text: root.roomId
        textFormat: Text.PlainText
    }
}
