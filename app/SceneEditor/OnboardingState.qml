pragma Singleton
import QtQml

// What the new-user onboarding shares between views: whether its overlay is
// on screen and whether it is still owed to a user who just installed. Only a
// genuine first install arms it, so an existing user who upgrades never sees
// it; completing it disarms it.
// The armed and completed flags live for the run only: they are not stored
// in the window-state store yet, and there is no new-user window or
// getting-started checklist.
QtObject {
    id: root

    // The overlay is shown.
    property bool active: false
    readonly property bool completed: root._settings.completed
    // Armed at a first install and not completed yet.
    readonly property bool shouldAutoShow: root._settings.pending && !root._settings.completed

    // The record that will be stored.
    readonly property QtObject _settings: QtObject {
        property bool completed: false
        property bool pending: false
        // The getting-started checklist is owed once onboarding completes.
        property bool gettingStartedPending: false
    }

    function armIfFirstRun(isFirstRun) {
        if (!isFirstRun || root._settings.completed)
            return
        root._settings.pending = true
    }

    function show() { root.active = true }

    // Closes the overlay without completing or disarming onboarding.
    function dismiss() { root.active = false }

    function complete() {
        root._settings.completed = true
        root._settings.pending = false
        root._settings.gettingStartedPending = true
        root.active = false
    }

    function resetGettingStarted() {
        root._settings.gettingStartedPending = false
    }
}
