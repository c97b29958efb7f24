import QtQuick
import Orvo as Orvo
import Orvo.SceneEditor.Keybindings

// One command per landscape scene, "orvo.scene.switchTo." and the scene's
// identifier, that makes the scene current, with an empty default binding of
// source "Scene" so the user can give each scene a key. A scene's entry goes
// when its row does; a scene about to leave the list takes the user's stored
// key for it along, whether or not the entries exist.
//
// Two scenes sharing an identifier get one command: the second is skipped
// with a warning instead of stopping the process. A scene removed and added
// again within one turn keeps its command: the old entry gives its command
// back as its row goes, before the new entry registers, not when the
// instantiator deletes it later.
Instantiator {
    id: root

    // The session whose scenes get commands; null means none.
    required property QtObject session

    readonly property string commandPrefix: "orvo.scene.switchTo."

    objectName: "sceneSwitchCommands"
    model: root.session?.scenes ?? null

    delegate: QtObject {
        id: entry

        required property int index
        required property string idString
        required property string name
        readonly property string _commandName: root.commandPrefix + entry.idString
        // The command this entry registered and must take back: null when
        // it registered none.
        property QtObject _registered: null

        property list<QtObject> _commands: [
            CommandAction {
                commandID: entry._commandName
                text: entry.name
                onTriggered: {
                    const scene = root.session?.scenes?.findById(entry.idString) ?? null
                    if (scene)
                        root.session.currentScene = scene
                }
            }
        ]
        readonly property Orvo.KeyBinding _keybinding: Orvo.KeyBinding {
            commandName: entry._commandName
            source: "Scene"
            defaultOsGlobal: false
            osGlobal: defaultOsGlobal
        }

        function release() {
            if (entry._registered && CommandRegistry.getCommandByName(entry._commandName) === entry._registered)
                CommandRegistry.removeCommand(entry._registered)
            entry._registered = null
        }

        objectName: "sceneSwitchKeybinding"

        Component.onCompleted: {
            const command = Array.prototype.shift.call(entry._commands)
            if (CommandRegistry.getCommandByName(entry._commandName)) {
                console.warn("Two scenes share the identifier " + entry.idString
                    + "; only the first gets a switch command.")
                command.destroy()
                return
            }
            CommandRegistry.commands.push(command)
            entry._registered = command
            KeybindingsRegistry.registerDefaultKb(entry._keybinding)
        }
        Component.onDestruction: entry.release()
    }

    onObjectRemoved: (index, object) => object.release()

    // The user's stored key of a scene that leaves the list would still
    // match first and break the chord when it is given to another command.
    property Connections _removals: Connections {
        target: root.session?.scenes ?? null
        function onSceneAboutToBeRemoved(scene, index) {
            const commandName = root.commandPrefix + scene.id
            const model = KeybindingsRegistry.getUserKeybindingsModel()
            for (let i = 0; model && i < model.count; ++i) {
                if (model.get(i).commandName === commandName) {
                    model.remove(i)
                    return
                }
            }
        }
    }
}
