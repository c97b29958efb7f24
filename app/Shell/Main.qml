import QtQuick
import QtQuick.Controls
// Qualified: module Orvo's `Object` type would hide JavaScript's Object.
import Orvo as Orvo

// The one main window: the editor, the login overlay, the menu bar and the
// holders of the application-wide dialogs, and the application's commands.
// Built invisible; the window-state store places and shows it.
Window {
    id: root

    // The session whose outputs, virtual camera and canvases the commands
    // use: the process's `Session` unless whoever loads the window hands in
    // another (tests do).
    property QtObject session: null
    // The skip-login switch of the command line, as the App API reads it;
    // whoever loads the window may hand in another value (tests do).
    property bool skipLogin: Orvo.App.skipLogin
    // Whether the encoder view is shown. The preference it mirrors is not
    // kept by the user preferences yet, so the window holds it for the run.
    property bool encoderViewVisible: false
    // Developer automation sets it only around one injected pointer event.
    property bool automationPointerInputActive: false
    // The command registry's list: the commands move here at completion.
    property list<QtObject> commands

    // A request whose id is already open is ignored.
    function openMessageDialog(props) {
        const id = props.id || "messageDialog"
        if (root._openDialogs[id])
            return null
        const dialog = messageDialogComponent.createObject(root.contentItem, {
            dialogId: id, title: props.title || "", message: props.message || "",
            acceptText: props.acceptText || "Ok", rejectText: props.rejectText || "",
            acceptedCallback: props.acceptedCallback || null
        })
        root._openDialogs[id] = dialog
        dialog.closed.connect(() => delete root._openDialogs[id])
        dialog.open()
        return dialog
    }

    function openDialog(id) { return root._openDialogs[id] || null }

    // Read when a command runs, not when the window loads: the window also
    // loads where no session exists (its own load checks).
    function currentSession() { return root.session ?? Orvo.Session }

    // The signed-in user of the preferences, or null while they carry none
    // or no session exists.
    readonly property QtObject _user: (root.session || Orvo.App.hasSession())
        ? root.currentSession().userPrefs?.user ?? null : null
    readonly property bool _userAuthenticated: !!root._user && root._user.isAuthenticated

    // Audio must run before an encoder starts; the session starts it.
    function ensureAudioReadyForEncoding() {
        return root.currentSession().ensureAudioReadyForEncoding()
    }

    function getCommandByName(id) {
        for (let i = 0; i < root.commands.length; ++i) {
            if (root.commands[i].commandID === id)
                return root.commands[i]
        }
        return null
    }

    property var _openDialogs: ({})

    objectName: "mainWindow"
    title: "Orvo Studio"
    visible: false
    width: 1500
    height: 800
    color: "#1b1b1f"

    Component.onCompleted: {
        const declared = applicationCommands.commands
        for (let i = 0; i < declared.length; ++i) {
            const id = declared[i].commandID
            if (id === "" || root.getCommandByName(id) !== null) {
                console.error("A command with the id '" + id + "' was already registered.")
                Qt.exit(1)
                return
            }
            root.commands.push(declared[i])
        }
    }

    // The encoder-view command asks through `App`; the window keeps the state.
    Connections {
        target: Orvo.App
        function onToggleEncoderView() { root.encoderViewVisible = !root.encoderViewVisible }
    }

    ApplicationCommands {
        id: applicationCommands
        window: root
    }

    Component {
        id: messageDialogComponent
        MessageDialog {}
    }

    MenuBar {
        id: menuBar
        objectName: "menuBar"
        width: parent.width
        Menu {
            title: qsTr("File")
            Action { text: qsTr("Quit"); onTriggered: root.close() }
        }
    }

    Item {
        id: editorWorkspace
        objectName: "editorWorkspace"
        anchors { left: parent.left; right: parent.right; top: menuBar.bottom; bottom: parent.bottom }
        focus: true

        // Shows in the log (verbose level 1) that input reaches QML.
        TapHandler {
            onTapped: console.log("Main window tapped")
        }
    }

    Loader {
        id: loggedOutLoader
        objectName: "loggedOutLoader"

        property bool _hasBeenAuthenticated: false
        property bool _showAfterExplicitLogout: false
        property bool _loginSkipped: false

        anchors.fill: parent
        z: 100
        active: !root.skipLogin && !loggedOutLoader._loginSkipped && !root._userAuthenticated
            && (!loggedOutLoader._hasBeenAuthenticated || loggedOutLoader._showAfterExplicitLogout)
        sourceComponent: LoggedOutView {
            isReturningFromLogout: loggedOutLoader._hasBeenAuthenticated
            onSkipLoginRequested: {
                root.currentSession().recordInteraction("skipLogin", { umaSource: "loggedOutView" })
                root.currentSession().skipLoginForSession()
                loggedOutLoader._loginSkipped = true
            }
        }

        Component.onCompleted: loggedOutLoader._hasBeenAuthenticated = root._userAuthenticated

        Connections {
            target: root._user
            function onIsAuthenticatedChanged() {
                if (root._userAuthenticated) {
                    loggedOutLoader._hasBeenAuthenticated = true
                    loggedOutLoader._showAfterExplicitLogout = false
                }
            }
        }

        Connections {
            target: (root.session || Orvo.App.hasSession()) ? root.currentSession() : null
            function onLogoutInitiated() {
                loggedOutLoader._showAfterExplicitLogout = true
                loggedOutLoader._loginSkipped = false
            }
        }
    }
}
