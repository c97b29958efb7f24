pragma Singleton
import QtQml

// Facts about where the user is working, which key bindings and commands
// consult ("only while a canvas has focus").
// Least form: the three focus keys, false until the views that own them set
// them; the other keys and their when-clause evaluation come with the
// keybinding service.
QtObject {
    property bool isEffectsListFocused: false
    property bool isACanvasFocused: false
    property bool isSceneObjectListViewFocused: false
}
