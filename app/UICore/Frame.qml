import QtQuick
import QtQuick.Templates as T
import Orvo.Theme

// A rounded, bordered panel that groups rows of settings pages and dialogs.
// Its padding is 0 until a caller sets one.
T.Frame {
    id: root

    implicitWidth: Math.max(root.implicitBackgroundWidth + root.leftInset + root.rightInset,
                            root.implicitContentWidth + root.leftPadding + root.rightPadding)
    implicitHeight: Math.max(root.implicitBackgroundHeight + root.topInset + root.bottomInset,
                             root.implicitContentHeight + root.topPadding + root.bottomPadding)

    background: Rectangle {
        color: Theme.colors.gray_900
        border.width: 1
        border.color: Theme.themeColors.splitView.border
        radius: 10
    }
}
