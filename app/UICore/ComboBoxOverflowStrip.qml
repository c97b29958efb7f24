import QtQuick
import Orvo.Theme
import Orvo.UICore as Ui

// A strip over the top or bottom edge of a combo box's list while the list is
// taller than its popup. Hovering it asks the owner to scroll that way; it
// takes pointer input only while fully shown, and swallows clicks so the row
// beneath is not chosen.
Rectangle {
    id: root

    required property Flickable view
    property url iconSource
    // Whether the strip is shown: the list is not at this strip's end.
    property bool shown: false
    // Fades animate only while the popup is open.
    property bool animated: false

    signal entered()
    signal exited()

    width: root.view.width
    height: 30
    color: Theme.themeColors.comboBox.openedPopupBG
    visible: root.view.contentHeight > root.view.height
    opacity: root.shown ? 1 : 0

    Behavior on opacity {
        enabled: root.animated
        NumberAnimation { duration: 200; easing.type: Easing.InOutCubic }
    }

    Ui.IconImage {
        anchors.centerIn: parent
        source: root.iconSource
    }

    MouseArea {
        anchors.fill: parent
        enabled: root.opacity === 1
        hoverEnabled: true
        onEntered: root.entered()
        onExited: root.exited()
    }
}
