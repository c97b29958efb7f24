import QtQuick
import QtQuick.Controls

// An application command: a dotted identifier and an action that keys, menus,
// buttons and the Stream Deck trigger. While disabled, triggers do nothing.
// Least form: the command registry's own type replaces it.
Action {
    id: root

    property string commandID
    // Advice for callers; the command checks its arguments itself.
    property var params: []
    // The arguments of the current activation only.
    property var args: []

    function triggerWithArgs(activationArgs) {
        const previous = root.args
        root.args = activationArgs
        root.trigger()
        root.args = previous
    }
}
