import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import Orvo.Theme
import Orvo.UICore as Ui

// The styled pop-up menu: black, rounded, as wide as its widest entry plus
// its paddings within `minimumWidth`..`maximumWidth`; entries that do not fit
// elide. While open, wheel turns elsewhere in the window scroll nothing and a
// press elsewhere closes the menu and still reaches what lies beneath.
Basic.Menu {
    id: root

    property string accessibleName: ""
    property string accessibleDescription: ""
    property int minimumWidth: 150
    property int maximumWidth: 400
    // Whether this menu's entry in a menu bar is shown; `visible` is the
    // menu's open state.
    property bool menuBarVisible: true
    // Asks for a window of its own; Qt 6.4 draws every menu inside its window.
    property int popupType: Ui.PopupBase.Window

    // The widest implicit width among the entries, 0 without entries.
    readonly property real _widestEntry: {
        let widest = 0
        for (let i = 0; i < root.count; ++i) {
            const entry = root.itemAt(i)
            if (entry)
                widest = Math.max(widest, entry.implicitWidth)
        }
        return widest
    }

    // Removes and destroys every entry.
    function clear() {
        while (root.count > 0)
            root.removeItem(root.itemAt(0))
    }

    objectName: "menu"
    padding: 8
    spacing: 6
    margins: 0
    dim: true
    width: Math.min(root.maximumWidth, Math.max(root.minimumWidth, root._widestEntry + root.leftPadding + root.rightPadding))
    implicitHeight: Math.max(root.implicitBackgroundHeight + root.topInset + root.bottomInset,
                             list.contentHeight + root.topPadding + root.bottomPadding)

    T.Overlay.modeless: Item {
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
            onPressed: mouse => mouse.accepted = false
        }
    }

    background: Rectangle {
        color: "black"
        border.width: 1
        border.color: Theme.colors.gray_700
        radius: 9
    }

    contentItem: ListView {
        id: list

        implicitHeight: list.contentHeight
        model: root.contentModel
        spacing: root.spacing
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        currentIndex: root.currentIndex
        Basic.ScrollIndicator.vertical: Basic.ScrollIndicator {}
        Accessible.role: Accessible.List
        Accessible.name: root.accessibleName
        Accessible.description: root.accessibleDescription
    }
}
