pragma Singleton
import QtQml

// Runs the command bound to a chord or to a command identifier, and offers
// the lookups the hotkey settings use. The user's overrides come first: an
// override with the chord decides even when it may not run, and a default
// whose command the user has rebound no longer runs by its old chord. The
// first binding found decides; no other binding of the same chord is tried.
QtObject {
    id: root

    // Every chord the editor sees, in builds that are not official.
    signal logKbChord(string kbChord)

    function _overrides() {
        const model = KeybindingsRegistry.getUserKeybindingsModel()
        const list = []
        for (let i = 0; model && i < model.count; ++i)
            list.push(model.get(i))
        return list
    }

    function executeKbCommand(kBItem, ignoreWhen = false) {
        if (!kBItem || !kBItem.enabled || !kBItem.command)
            return
        if (!ignoreWhen && !kBItem.when)
            return
        kBItem.command.trigger()
    }

    function keyBindingChordLookup(kBChord) {
        if (!kBChord)
            return
        const override = root.userKbLookupByShortcut(kBChord)
        if (override) {
            root.executeKbCommand(override)
            return
        }
        const coreKb = root.defaultKbLookupByShortcut(kBChord)
        if (!coreKb)
            return
        if (root._overrides().some(o => o.commandName === coreKb.commandName))
            return
        root.executeKbCommand(coreKb)
    }

    function keyBindingCommandLookup(commandName, ignoreWhen = false) {
        if (!commandName)
            return
        const binding = KeybindingsRegistry.getKeybindings().find(b => b.commandName === commandName)
        if (binding)
            root.executeKbCommand(binding, ignoreWhen)
    }

    function userKbLookupByCommandID(commandID) {
        if (!commandID) {
            console.warn("'commandID' should not be an empty string.")
            return null
        }
        return root._overrides().find(o => !!o.command && o.command.commandID === commandID) ?? null
    }

    function defaultKbLookupByCommandID(commandID) {
        if (!commandID) {
            console.warn("'commandID' should not be an empty string.")
            return null
        }
        return KeybindingsRegistry.getDefaultKeybindings().find(d => !!d.command && d.command.commandID === commandID)
            ?? null
    }

    function userKbLookupByShortcut(shortcut) {
        if (!shortcut)
            return null
        return root._overrides().find(o => o.shortcut === shortcut) ?? null
    }

    function defaultKbLookupByShortcut(shortcut) {
        if (!shortcut)
            return null
        return KeybindingsRegistry.getDefaultKeybindings().find(d => d.shortcut === shortcut) ?? null
    }

    function allKbLookupByShortcut(shortcut) {
        if (!shortcut)
            return null
        return KeybindingsRegistry.getKeybindings().find(b => b.shortcut === shortcut) ?? null
    }

    function restoreSystemKb(keybindingItem) {
        const model = KeybindingsRegistry.getUserKeybindingsModel()
        if (!keybindingItem || !model)
            return
        const index = root._overrides().findIndex(o => o.commandName === keybindingItem.commandName)
        if (index >= 0)
            model.remove(index)
    }
}
