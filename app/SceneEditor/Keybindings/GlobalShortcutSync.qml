pragma Singleton
import QtQml

// Keeps the OS-global shortcuts of the effective key bindings registered with
// the window system. Created on its first use, which is the main window's
// refresh() while OS-global hot keys are switched on.
// No binding is OS-global yet (every default starts off and there are no
// user overrides), so refresh() has nothing to register and grabs no keys.
QtObject {
    function refresh() {}
}
