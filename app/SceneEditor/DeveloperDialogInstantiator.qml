import QtQml

// Holds the developer dialog while `active` is true, handing it the
// usage-metrics WebSocket server while that exists.
// Least form: no dialog is made yet; the dialog comes with the developer and
// diagnostics windows.
QtObject {
    id: root

    required property bool active
    property QtObject umaWebSocketServer: null
}
