pragma Singleton
import QtQml
import Orvo.SceneEditor.Keybindings

// The default key bindings of the application-wide commands, registered once
// the main window has handed its commands to the registry.
// For now registerAll() gives the two fixed chords ("Ctrl+," opens the
// settings, "Esc" deselects) to their commands; there is no keybinding
// registry yet, so the other default bindings, when-clauses and user
// overrides do not exist.
QtObject {
    id: root

    readonly property var _fixedChords: [
        { commandName: "orvo.openPreferencesDialogAction", shortcut: "Ctrl+," },
        { commandName: "orvo.scene.deselectAllAction", shortcut: "Esc" },
    ]

    function registerAll() {
        for (const binding of root._fixedChords) {
            const command = CommandRegistry.getCommandByName(binding.commandName)
            if (command)
                command.shortcut = binding.shortcut
        }
    }
}
