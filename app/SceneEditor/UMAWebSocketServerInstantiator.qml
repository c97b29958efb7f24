import QtQml

// Holds the usage-metrics WebSocket server of the developer tools while
// `active` is true.
// Least form: no server is made yet, so `instance` stays null; the server
// comes with the developer and diagnostics windows.
QtObject {
    id: root

    required property bool active
    // The server while it exists, or null.
    readonly property QtObject instance: null
}
