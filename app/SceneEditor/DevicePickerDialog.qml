import QtQuick
import QtQuick.Controls

// Picks the capture device of an audio track.
// Least form: an empty popup for the track, placed by whoever opens it; the
// device list comes with the audio mixer.
Popup {
    id: root

    property QtObject audioTrack: null

    modal: true
    margins: 0
}
