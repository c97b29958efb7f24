pragma Singleton
import QtQml

// Keeps the OS-global shortcuts of the effective key bindings registered with
// the window system. Created on its first use, which is the main window's
// refresh() while OS-global hot keys are switched on.
// For now refresh() registers nothing: there is no X11 global shortcut
// manager yet, so a binding the user makes OS-global works only while the
// editor has the keyboard focus.
QtObject {
    function refresh() {}
}
