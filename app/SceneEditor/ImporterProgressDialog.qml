import QtQuick
import QtQuick.Controls

// Shows the progress of a running scene-collection import over the whole
// window, and goes when the import ends.
// For now a modal popup with a notice that closes once the importer it
// follows is gone; it shows neither the importer's progress nor its result
// yet.
Popup {
    id: root

    // The running importer, null when none runs: the dialog closes when it
    // goes, else nothing could take it off the window.
    property QtObject importer: null

    onImporterChanged: if (!root.importer) root.close()

    modal: true
    margins: 0
    closePolicy: Popup.NoAutoClose

    contentItem: Label {
        text: qsTr("Importing…")
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
