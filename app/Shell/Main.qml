import QtQuick

// The root window. Its content arrives with the editor workspace.
Window {
    id: root

    width: 1280
    height: 800
    title: "Orvo Studio"
    color: "#1b1b1f"

    // Shows in the log (verbose level 1) that input reaches QML.
    TapHandler {
        onTapped: console.log("Main window tapped")
    }
}
