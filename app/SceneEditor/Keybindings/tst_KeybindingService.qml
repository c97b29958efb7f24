import QtQuick
import QtTest
import Orvo as Orvo
import Orvo.SceneEditor.Keybindings
import OrvoTestSupport

// Default bindings joined with the user's overrides, one change announcement
// per turn, and chords and command activations reaching the effective
// binding's command under its conditions.
TestCase {
    id: testCase
    name: "KeybindingService"

    property var triggered: []
    property QtObject userModel: null
    property var owned: []

    Component {
        id: commandComponent
        CommandAction {
            onTriggered: testCase.triggered.push(commandID)
        }
    }
    Component {
        id: bindingComponent
        Orvo.KeyBinding { source: "System" }
    }

    function command(id) {
        const created = commandComponent.createObject(null, { commandID: id })
        CommandRegistry.commands.push(created)
        return created
    }

    function defaultBinding(properties) {
        const binding = bindingComponent.createObject(testCase, properties)
        testCase.owned.push(binding)
        KeybindingsRegistry.registerDefaultKb(binding)
        return binding
    }

    // Runs the event loop until callbacks queued for a later turn have run.
    function waitForLaterTurn() {
        let ran = false
        Qt.callLater(() => { ran = true })
        tryVerify(() => ran)
    }

    function init() {
        failOnWarning(/.?/)
        testCase.triggered = []
        testCase.userModel = TestSupport.createKeyBindingModelForTesting()
        KeybindingsRegistry.userKeybindingsModel = testCase.userModel
        for (const id of ["orvo.a", "orvo.b", "orvo.group"])
            command(id)
    }

    function cleanup() {
        for (const binding of testCase.owned)
            binding.destroy()
        testCase.owned = []
        while (CommandRegistry.commands.length > 0)
            CommandRegistry.removeCommand(CommandRegistry.commands[0])
        KeybindingsRegistry.userKeybindingsModel = null
        waitForLaterTurn()
    }

    SignalSpy {
        id: changedSpy
        target: KeybindingsRegistry
        signalName: "keybindingsChanged"
    }

    function test_changes_of_one_turn_are_announced_once_after_it() {
        waitForLaterTurn()
        changedSpy.clear()
        defaultBinding({ commandName: "orvo.a" })
        defaultBinding({ commandName: "orvo.b" })
        defaultBinding({ commandName: "orvo.group", shortcut: "Command+G" })
        KeybindingsRegistry.registerUserKb("orvo.a", "F7")
        KeybindingsRegistry.registerUserKb("orvo.b", "F8")
        compare(changedSpy.count, 0)
        waitForLaterTurn()
        compare(changedSpy.count, 1)
    }

    function test_an_override_takes_its_defaults_place() {
        const a = defaultBinding({ commandName: "orvo.a" })
        const b = defaultBinding({ commandName: "orvo.b" })
        KeybindingsRegistry.registerUserKb("orvo.a", "F7")
        KeybindingsRegistry.registerUserKb("orvo.a", "F9")
        compare(testCase.userModel.count, 1)
        const effective = KeybindingsRegistry.getKeybindings()
        compare(effective.length, 2)
        compare(effective[0], testCase.userModel.get(0))
        compare(effective[0].shortcut, "F9")
        compare(effective[1], b)
        verify(effective[0] !== a)
    }

    function test_an_override_restored_before_its_default_takes_its_condition_when_it_registers() {
        const restored = testCase.userModel.newOverrideKeyBinding(
            bindingComponent.createObject(null, { commandName: "orvo.a" }), "F7")
        compare(restored.defaultOsGlobal, false)
        const a = defaultBinding({ commandName: "orvo.a", when: false, defaultOsGlobal: true })
        compare(restored.when, false)
        compare(restored.defaultOsGlobal, true)
        a.when = true
        compare(restored.when, true)
    }

    function test_os_global_override_is_made_and_dropped_again() {
        defaultBinding({ commandName: "orvo.a", shortcut: "F6" })
        KeybindingsRegistry.setKbOsGlobal("orvo.a", true)
        compare(testCase.userModel.count, 1)
        compare(testCase.userModel.get(0).shortcut, "F6")
        compare(testCase.userModel.get(0).osGlobal, true)
        KeybindingsRegistry.setKbOsGlobal("orvo.a", false)
        compare(testCase.userModel.count, 0)

        KeybindingsRegistry.setKbOsGlobal("orvo.a", true)
        testCase.userModel.get(0).shortcut = "F7"
        KeybindingsRegistry.setKbOsGlobal("orvo.a", false)
        compare(testCase.userModel.count, 1)
        compare(testCase.userModel.get(0).osGlobal, false)
    }

    function test_a_destroyed_default_leaves_the_lists_and_its_override_stays() {
        const a = defaultBinding({ commandName: "orvo.a" })
        KeybindingsRegistry.registerUserKb("orvo.a", "F7")
        testCase.owned = []
        a.destroy()
        tryVerify(() => KeybindingsRegistry.getDefaultKeybindings().length === 0)
        compare(KeybindingsRegistry.getKeybindings().length, 0)
        compare(testCase.userModel.count, 1)
        compare(testCase.userModel.get(0).when, false)
    }

    function test_a_chord_runs_the_effective_binding_of_its_command() {
        defaultBinding({ commandName: "orvo.group", shortcut: "Command+G" })
        KeybindingService.keyBindingChordLookup("Command+G")
        compare(testCase.triggered, ["orvo.group"])

        // Moved to another chord: the old one no longer groups.
        KeybindingsRegistry.registerUserKb("orvo.group", "F7")
        testCase.triggered = []
        KeybindingService.keyBindingChordLookup("Command+G")
        KeybindingService.keyBindingChordLookup("F7")
        compare(testCase.triggered, ["orvo.group"])
    }

    function test_the_first_override_of_a_chord_decides_even_when_it_may_not_run() {
        defaultBinding({ commandName: "orvo.a" })
        defaultBinding({ commandName: "orvo.b", shortcut: "F7" })
        const stale = bindingComponent.createObject(null, { commandName: "orvo.gone" })
        testCase.userModel.newOverrideKeyBinding(stale, "F7")
        stale.destroy()
        KeybindingService.keyBindingChordLookup("F7")
        compare(testCase.triggered, [])
    }

    function test_conditions_of_a_binding_data() {
        return [
            { tag: "runs", enabled: true, when: true, ignoreWhen: false, runs: true },
            { tag: "disabled binding", enabled: false, when: true, ignoreWhen: false, runs: false },
            { tag: "condition false", enabled: true, when: false, ignoreWhen: false, runs: false },
            { tag: "condition ignored for an OS-global activation", enabled: true, when: false, ignoreWhen: true,
              runs: true },
        ]
    }

    function test_conditions_of_a_binding(data) {
        defaultBinding({ commandName: "orvo.a", enabled: data.enabled, when: data.when })
        KeybindingService.keyBindingCommandLookup("orvo.a", data.ignoreWhen)
        compare(testCase.triggered, data.runs ? ["orvo.a"] : [])
    }

    function test_a_disabled_command_does_not_run() {
        defaultBinding({ commandName: "orvo.a", shortcut: "F7" })
        CommandRegistry.getCommandByName("orvo.a").enabled = false
        KeybindingService.keyBindingChordLookup("F7")
        compare(testCase.triggered, [])
    }

    function test_restoring_drops_the_override() {
        const a = defaultBinding({ commandName: "orvo.a", shortcut: "F6" })
        KeybindingsRegistry.registerUserKb("orvo.a", "F7")
        KeybindingService.restoreSystemKb(a)
        compare(testCase.userModel.count, 0)
        KeybindingService.restoreSystemKb(a)
        compare(testCase.userModel.count, 0)
    }

    function test_an_empty_identifier_warns() {
        ignoreWarning("'commandID' should not be an empty string.")
        compare(KeybindingService.userKbLookupByCommandID(""), null)
    }

    Component {
        id: observerComponent
        CommandObserver {}
    }

    function test_a_command_observer_follows_the_registry() {
        const observer = observerComponent.createObject(testCase, { commandID: "orvo.later" })
        verify(!observer.enabled)
        command("orvo.later")
        verify(observer.enabled)
        observer.trigger()
        compare(testCase.triggered, ["orvo.later"])
        observer.destroy()
    }
}
