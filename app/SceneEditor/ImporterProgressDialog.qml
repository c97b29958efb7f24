import QtQuick
import QtQuick.Controls

// Shows the progress of a running scene-collection import over the whole
// window.
// Least form: a modal popup with a notice; the importer's progress and its
// result come with the editor workspace's dialogs.
Popup {
    id: root

    modal: true
    margins: 0
    closePolicy: Popup.NoAutoClose

    contentItem: Label {
        text: qsTr("Importing…")
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
