import QtQml

// Holds the developer dialog while `active` is true, handing it the
// usage-metrics WebSocket server while that exists.
// No dialog is made yet: `active` changes nothing.
QtObject {
    id: root

    required property bool active
    property QtObject umaWebSocketServer: null
}
