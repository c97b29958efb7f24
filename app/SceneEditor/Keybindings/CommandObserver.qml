import QtQuick
import QtQuick.Controls
import Orvo.SceneEditor.Keybindings

// A menu action that mirrors one registered command, chosen by identifier:
// enabled while the command is registered and enabled, and triggering it.
// The menu sets the text itself.
Action {
    id: root

    required property string commandID
    // Looked up again whenever the registry's commands change.
    readonly property QtObject command: {
        CommandRegistry.commands
        return CommandRegistry.getCommandByName(root.commandID)
    }

    enabled: !!root.command && root.command.enabled
    onTriggered: {
        if (root.command)
            root.command.trigger()
    }
}
