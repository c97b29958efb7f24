import QtQuick
import QtQuick.Controls
import Orvo.Theme
import Orvo.UICore as Ui

// The session issues popup: missing resources and, on a second tab, the
// error log. Closes on Escape and on a press outside.
// For now it shows only how many resources are missing and how many errors
// were logged; it has no lists or tabs.
Ui.PopupBase {
    id: root

    // The session whose issues it counts; null means none.
    property QtObject session: null

    objectName: "missingResourcesPopup"
    width: 320
    height: 120
    padding: 16
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle {
        color: Theme.colors.gray_900
        border.color: Theme.colors.gray_700
        radius: 9
    }
    contentItem: Ui.Text {
        text: qsTr("Missing resources: %1\nLogged errors: %2")
            .arg(root.session?.sessionErrorCount ?? 0).arg(root.session?.errorLog?.errors?.length ?? 0)
        textFormat: Text.PlainText
    }
}
