pragma Singleton
import QtQml

// The toolkit's broker of user interactions: menu items announce here what
// the user triggered, and the main window records it in the usage metrics,
// so that no control needs to know the session.
QtObject {
    objectName: "interactionBroker"

    // A menu item was triggered; `actionName` is the item's stable action id,
    // never its text: row texts carry device, scene and layer names.
    signal recordMenuAction(string actionName)
}
