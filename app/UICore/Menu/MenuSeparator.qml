import QtQuick
import QtQuick.Templates as T
import Orvo.Theme

// A 1-px divider between menu entries; never widens its menu.
T.MenuSeparator {
    padding: 0
    implicitWidth: 0
    implicitHeight: 1

    contentItem: Rectangle {
        implicitHeight: 1
        color: Theme.colors.gray_700
    }
}
