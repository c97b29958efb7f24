pragma Singleton
import QtQml

// Opens the check of the system permissions (camera, microphone, screen).
// Linux asks for none of them, so there is nothing to prompt for: open()
// only announces the request through openRequested(), and no prompt is shown.
QtObject {
    // The permissions check was asked for.
    signal openRequested()

    function open() { openRequested() }
}
