import QtQuick
import QtQuick.Controls

// Edits one audio node (an effect of an audio track).
// For now an empty popup for the node and its track, placed by whoever opens
// it: it shows no controls of the node yet.
Popup {
    id: root

    property QtObject audioNode: null
    property QtObject audioTrack: null

    modal: true
    margins: 0
}
