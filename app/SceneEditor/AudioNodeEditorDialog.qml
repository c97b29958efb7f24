import QtQuick
import QtQuick.Controls

// Edits one audio node (an effect of an audio track).
// Least form: an empty popup for the node and its track, placed by whoever
// opens it; the node's controls come with the audio mixer.
Popup {
    id: root

    property QtObject audioNode: null
    property QtObject audioTrack: null

    modal: true
    margins: 0
}
