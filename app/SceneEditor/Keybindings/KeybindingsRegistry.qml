pragma Singleton
import QtQml

// The default key bindings that components register while they load, joined
// with the user's overrides: `getKeybindings()` holds one binding per
// registered default, in registration order, the user's override in its place
// where there is one. Every change (a default comes or goes, an override is
// made, changed or dropped) is announced once per turn of the event loop by
// keybindingsChanged(), after the whole batch.
//
// The user's overrides live in the model the user preferences own
// (`userKeybindingsModel`, set by the editor at start; null means none).
// Overrides are restored before any default registers, so each registration
// binds the overrides of its command to the default's `when` and copies its
// OS-global default.
QtObject {
    id: root

    // The user preferences' key binding model, or null.
    property QtObject userKeybindingsModel: null
    // The registered defaults, in registration order; bindings leave when
    // they are destroyed.
    property var coreKeybindings: []
    property bool _keybindingsChangedPending: false

    signal keybindingsChanged()

    function notifyKeybindingsChanged() {
        if (root._keybindingsChangedPending)
            return
        root._keybindingsChangedPending = true
        Qt.callLater(root._announceKeybindingsChanged)
    }

    function _announceKeybindingsChanged() {
        root._keybindingsChangedPending = false
        root.keybindingsChanged()
    }

    function getUserKeybindingsModel() { return root.userKeybindingsModel }
    function getDefaultKeybindings() { return root.coreKeybindings }

    // The user's overrides, in stored order.
    function _overrides() {
        const model = root.userKeybindingsModel
        const list = []
        for (let i = 0; model && i < model.count; ++i)
            list.push(model.get(i))
        return list
    }

    function _firstOverride(commandName) {
        return root._overrides().find(o => o.commandName === commandName) ?? null
    }

    function _firstDefault(commandName) {
        return root.coreKeybindings.find(d => d.commandName === commandName) ?? null
    }

    function getKeybindings() {
        const byName = {}
        for (const override of root._overrides())
            byName[override.commandName] = override
        return root.coreKeybindings.map(d => byName[d.commandName] ?? d)
    }

    function registerDefaultKb(keybinding) {
        if (!keybinding)
            return
        // Emitted while the binding is still the object the list holds.
        // At the engine's teardown the registry may be gone first.
        keybinding.aboutToBeDestroyed.connect(() => { if (root) root.removeCoreKb(keybinding) })
        keybinding.defaultOsGlobalChanged.connect(() => root.refreshDefaultGlobal(keybinding))
        root.coreKeybindings = root.coreKeybindings.concat([keybinding])
    }

    function removeCoreKb(keybinding) {
        const index = root.coreKeybindings.indexOf(keybinding)
        if (index < 0)
            return
        const list = root.coreKeybindings.slice()
        list.splice(index, 1)
        root.coreKeybindings = list
    }

    onCoreKeybindingsChanged: {
        for (const override of root._overrides()) {
            const coreKb = root._firstDefault(override.commandName)
            if (!coreKb)
                continue
            override.when = Qt.binding(() => !!coreKb && !!coreKb.when)
            override.defaultOsGlobal = coreKb.defaultOsGlobal
        }
        root.notifyKeybindingsChanged()
    }

    function refreshDefaultGlobal(coreKeybinding) {
        for (const override of root._overrides()) {
            if (override.commandName === coreKeybinding.commandName)
                override.defaultOsGlobal = coreKeybinding.defaultOsGlobal
        }
        root.notifyKeybindingsChanged()
    }

    function registerUserKb(commandName, shortcut) {
        const override = root._firstOverride(commandName)
        if (override) {
            override.shortcut = shortcut
            return
        }
        const coreKb = root._firstDefault(commandName)
        if (coreKb && root.userKeybindingsModel)
            root.userKeybindingsModel.newOverrideKeyBinding(coreKb, shortcut)
    }

    function setKbOsGlobal(commandName, osGlobal) {
        const coreKb = root._firstDefault(commandName)
        const override = root._firstOverride(commandName)
        if (override) {
            if (coreKb && osGlobal === coreKb.defaultOsGlobal) {
                if (override.shortcut === coreKb.shortcut && override.enabled === coreKb.enabled)
                    root.userKeybindingsModel.remove(root._overrides().indexOf(override))
                else
                    override.osGlobal = coreKb.defaultOsGlobal
            } else {
                override.osGlobal = osGlobal
            }
            return
        }
        if (!coreKb || osGlobal === coreKb.defaultOsGlobal || !root.userKeybindingsModel)
            return
        const created = root.userKeybindingsModel.newOverrideKeyBinding(coreKb, coreKb.shortcut)
        if (created)
            created.osGlobal = osGlobal
    }

    // The model announces every change of the overrides.
    property Connections _userModelConnection: Connections {
        target: root.userKeybindingsModel
        function onContentChanged() { root.notifyKeybindingsChanged() }
    }
}
