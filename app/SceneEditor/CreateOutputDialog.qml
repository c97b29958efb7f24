import QtQuick
import QtQuick.Controls

// Adds a stream, recording or clip output.
// Least form: an empty popup; choosing and adding the output, after which
// `acceptedCallback` is called with it, come with the outputs pane.
Popup {
    id: root

    // Called with the added output.
    property var acceptedCallback: null

    anchors.centerIn: parent
    modal: true
    margins: 0
}
