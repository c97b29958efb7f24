import QtQuick
import QtQuick.Controls

// The base of the module's popups: Qt's popup with its defaults.
//
// `popupType` says where a popup asks to be shown: `PopupBase.Item` in its
// window's scene, `PopupBase.Window` in a window of its own. Qt 6.4 cannot
// open popups in windows of their own, so every popup is drawn inside its
// window whatever it asks; the value still decides which window hosts a
// dialog (see Dialogs).
Popup {
    enum PopupType {
        Item,
        Window,
        Native
    }

    property int popupType: PopupBase.Item
}
