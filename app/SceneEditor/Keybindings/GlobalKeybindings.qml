pragma Singleton
import QtQml
import Orvo as Orvo
import Orvo.SceneEditor.Keybindings

// The default key bindings of the application-wide commands (streaming,
// recording, clips, replay, settings, new scene, deselecting), registered
// once, by the main window, after it has handed its commands to the
// registry. "Esc" is kept for deselecting everywhere, so neither it nor the
// settings chord can be changed.
QtObject {
    id: root

    readonly property list<Orvo.KeyBinding> globalKeybindings: [
        Orvo.KeyBinding {
            commandName: "orvo.startStreamingAction"
            source: "System"
            when: !ContextKeys.isStreaming
        },
        Orvo.KeyBinding {
            commandName: "orvo.stopStreamingAction"
            source: "System"
            when: ContextKeys.isStreaming
        },
        Orvo.KeyBinding { commandName: "orvo.toggleStreamingAction"; source: "System" },
        Orvo.KeyBinding { commandName: "orvo.startRecordingAction"; source: "System" },
        Orvo.KeyBinding { commandName: "orvo.stopRecordingAction"; source: "System" },
        Orvo.KeyBinding { commandName: "orvo.toggleRecordingAction"; source: "System" },
        Orvo.KeyBinding {
            commandName: "orvo.openPreferencesDialogAction"
            shortcut: "Ctrl+,"
            source: "System"
            editable: false
        },
        Orvo.KeyBinding { commandName: "orvo.addNewSceneAction"; source: "System" },
        Orvo.KeyBinding { commandName: "orvo.recordClip"; source: "System" },
        Orvo.KeyBinding { commandName: "orvo.replay.show"; source: "System" },
        Orvo.KeyBinding { commandName: "orvo.replay.dismiss"; source: "System" },
        Orvo.KeyBinding {
            commandName: "orvo.scene.deselectAllAction"
            shortcut: "Esc"
            source: "System"
            editable: false
        }
    ]

    function registerAll() {
        for (let i = 0; i < root.globalKeybindings.length; ++i)
            KeybindingsRegistry.registerDefaultKb(root.globalKeybindings[i])
    }
}
