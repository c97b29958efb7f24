pragma Singleton
import QtQml

// The toolkit's broker of user interactions: the in-window menus announce
// each item the user triggers here, and the main window records it in the
// usage metrics, so that no control needs to know the session.
// Only menu items are announced yet; other controls announce nothing.
QtObject {
    // An item of an in-window menu was triggered; `actionName` is its text.
    signal recordMenuAction(string actionName)
}
