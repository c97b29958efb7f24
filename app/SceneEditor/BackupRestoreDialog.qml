import QtQuick
import QtQuick.Controls

// Lists the session's backups and restores one.
// For now an empty popup with open() and closed: it lists no backups and
// restores nothing yet.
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
