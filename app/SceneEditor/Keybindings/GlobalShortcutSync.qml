pragma Singleton
import QtQml

// Keeps the OS-global shortcuts of the effective key bindings registered with
// the window system. Created on its first use, which is the main window's
// refresh() while OS-global hot keys are switched on.
// Least form: no binding is OS-global yet (every default starts off and user
// overrides come with the keybinding registry), so refresh() has nothing to
// register; the X11 key grabs come with the global shortcut manager.
QtObject {
    function refresh() {}
}
