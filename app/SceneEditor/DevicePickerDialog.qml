import QtQuick
import QtQuick.Controls

// Picks the capture device of an audio track.
// For now an empty popup for the track, placed by whoever opens it: it lists
// no devices yet.
Popup {
    id: root

    property QtObject audioTrack: null

    modal: true
    margins: 0
}
