import QtQuick
import QtQuick.Controls

// Picks the scene or layer a duplicator layer shows.
// For now an empty popup for the duplicator, placed by whoever opens it: it
// lists no sources yet, so proposedSource(sourceId) is never emitted.
Popup {
    id: root

    property QtObject duplicator: null
    // Propose the choice to the caller instead of applying it.
    property bool proposeSource: false

    signal proposedSource(string sourceId)

    modal: true
    margins: 0
}
