import QtQuick
import QtQuick.Controls

// Adds a stream, recording or clip output.
// For now an empty popup: no output can be chosen or added yet, so
// `acceptedCallback` is never called.
Popup {
    id: root

    // Called with the added output.
    property var acceptedCallback: null

    anchors.centerIn: parent
    modal: true
    margins: 0
}
