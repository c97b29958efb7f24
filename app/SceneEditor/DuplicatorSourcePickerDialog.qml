import QtQuick
import QtQuick.Controls

// Picks the scene or layer a duplicator layer shows.
// Least form: an empty popup for the duplicator, placed by whoever opens
// it; the list of sources, which ends in proposedSource(sourceId), comes with
// the capture and web source views.
Popup {
    id: root

    property QtObject duplicator: null
    // Propose the choice to the caller instead of applying it.
    property bool proposeSource: false

    signal proposedSource(string sourceId)

    modal: true
    margins: 0
}
