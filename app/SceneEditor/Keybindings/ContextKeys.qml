pragma Singleton
import QtQml

// Facts about where the user is working, which key bindings and commands
// consult ("only while a canvas has focus").
// For now the three focus keys, false until the views that own them set
// them; there are no other keys and when-clauses are not evaluated yet.
QtObject {
    property bool isEffectsListFocused: false
    property bool isACanvasFocused: false
    property bool isSceneObjectListViewFocused: false
}
