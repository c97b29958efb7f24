import QtQuick

// The application's window type: the theme's background and minimum size,
// and the keys that close it.
// For now the two close shortcuts and the window's own buttons, all allowed
// (the platform's defaults); it does not take the theme's colours and sizes
// yet.
Window {
    id: root

    // The platform's Close key (Ctrl+W or Ctrl+F4 here) closes the window.
    property bool enableStandardCloseShortcut: true
    // Escape closes the window; windows whose content uses Escape turn it off.
    property bool enableEscapeToCloseShortcut: true

    minimumWidth: 640
    minimumHeight: 400
    color: "#1b1b1f"

    Shortcut {
        sequences: [StandardKey.Close]
        enabled: root.enableStandardCloseShortcut
        onActivated: root.close()
    }

    Shortcut {
        sequence: "Escape"
        enabled: root.enableEscapeToCloseShortcut
        onActivated: root.close()
    }
}
