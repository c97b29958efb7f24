import QtQuick
import Orvo.Theme
import Orvo.UICore as Ui

// The application's top-level window type: the theme's background and
// minimum size, its own title-bar buttons and the keys that close it. A
// rendering window, so that the application's windows can take the scene
// graph's hardware path.
Ui.RhiWindow {
    id: root

    // The platform's Close key (Ctrl+W or Ctrl+F4 here) closes the window.
    property bool enableStandardCloseShortcut: true
    // Escape closes the window; windows whose content uses Escape turn it off.
    property bool enableEscapeToCloseShortcut: true
    property bool minimizeAllowed: true
    property bool maximizeAllowed: true
    property bool fullScreenAllowed: true

    objectName: "window"
    minimumWidth: Theme.ui.orvoWindow.minimumWindowWidth
    minimumHeight: Theme.ui.orvoWindow.minimumWindowHeight
    modality: Qt.NonModal
    color: Theme.themeColors.orvoWindow.background
    // CustomizeWindowHint drops the platform's default title-bar set; the
    // buttons below are the ones the window allows.
    flags: Qt.Window | Qt.CustomizeWindowHint | Qt.WindowTitleHint | Qt.WindowCloseButtonHint
        | Qt.WindowSystemMenuHint
        | (root.minimizeAllowed ? Qt.WindowMinimizeButtonHint : 0)
        | (root.maximizeAllowed ? Qt.WindowMaximizeButtonHint : 0)
        | (root.fullScreenAllowed ? Qt.WindowFullscreenButtonHint : 0)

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

    // Swallows left-button presses where no content takes them, while
    // enabled. Declared first, so the window's own content lies above it.
    MouseArea {
        id: blockingMouseArea

        objectName: "blockingMouseArea"
        anchors.fill: parent
        enabled: false
        visible: blockingMouseArea.enabled
        acceptedButtons: Qt.LeftButton
    }
}
