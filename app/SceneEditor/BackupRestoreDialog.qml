import QtQuick
import QtQuick.Controls

// Lists the session's backups and restores one.
// Least form: an empty popup with open() and closed; the backup list and
// restoring come with the editor workspace's dialogs.
Popup {
    id: root

    anchors.centerIn: parent
    modal: true
    margins: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    contentItem: Label {
        text: qsTr("Backups")
    }
}
