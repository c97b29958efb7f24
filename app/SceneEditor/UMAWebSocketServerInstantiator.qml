import QtQml

// Holds the usage-metrics WebSocket server of the developer tools while
// `active` is true.
// No server is made yet, so `instance` stays null.
QtObject {
    id: root

    required property bool active
    // The server while it exists, or null.
    readonly property QtObject instance: null
}
