import QtQuick
import QtQuick.Controls
import Orvo.UICore as Ui

// A non-modal popup that swallows wheel turns outside itself, so nothing
// behind it scrolls, while a press outside falls through to the item beneath
// as the popup closes: one click both closes it and acts.
Ui.PopupBase {
    // The modeless layer below rests on dimming; clients leave it alone.
    dim: true

    Overlay.modeless: Item {
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
            onPressed: mouse => mouse.accepted = false
        }
    }
}
