import QtQuick
import QtQuick.Layouts
import Orvo as Orvo
import Orvo.Theme
import Orvo.UICore as Ui

// The 28-px strip along the bottom of the editor: the session issues button
// and a status line that briefly reports what was saved or went wrong, with
// the version at the right. A message fades in, stays ten seconds from when
// the timer was (re)started and fades out; the issues button gives way to any
// message. Texts from outside (file paths, clip and caption errors) are
// escaped before they go into the line's rich text, and a link reveals its
// file in the file browser, never opens it.
// For now there is no monogram icon for the experimental features.
Rectangle {
    id: bottomBar

    required property Item workspace

    readonly property QtObject _session: bottomBar.workspace._session
    readonly property QtObject _outputs: bottomBar._session?.outputs ?? null
    readonly property Item status: bottomBarStatus
    readonly property Timer statusTimer: bottomBarStatusTimer

    // `text` safe inside rich text: markup characters become entities.
    function _escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
            .replace(/"/g, "&quot;").replace(/'/g, "&#39;")
    }

    function _link(target, text) {
        return "<a href='%0'>%1</a>".arg(bottomBar._escaped(target)).arg(bottomBar._escaped(text))
    }

    // Shows `text` (rich text, escaped by the caller); `restart` gives it
    // the full ten seconds, else it keeps the running message's end.
    function showStatus(text, restart) {
        bottomBarStatus.text = text
        if (restart)
            bottomBarStatusTimer.restart()
        else
            bottomBarStatusTimer.running = true
    }

    function _onLinkActivated(link) {
        if (link === bottomBarStatus.captionsRetryLink) {
            const stt = bottomBar._session?.sttService ?? null
            if (stt && typeof stt.retry === "function")
                stt.retry()
        } else if (link !== "" && link !== bottomBarStatus.backupLink) {
            if (typeof Orvo.App.revealFileInSystemBrowser === "function")
                Orvo.App.revealFileInSystemBrowser(link)
            else
                console.info("Revealing files in the file browser is not available in this build.")
        } else if (typeof Orvo.App.openSessionBackupDialog === "function") {
            Orvo.App.openSessionBackupDialog()
        }
    }

    objectName: "bottomBar"
    height: 28
    color: Theme.colors.gray_900

    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 1; rightMargin: 1 }
        height: 1
        color: Theme.themeColors.splitView.border
    }

    Timer {
        id: bottomBarStatusTimer
        interval: 10000
        repeat: false
    }

    RowLayout {
        anchors { fill: parent; leftMargin: 8 }
        spacing: 8

        Ui.ButtonIcon {
            id: missingResourcesPopupOpenButton
            objectName: "missingResourcesPopupOpenButton"
            visible: ((bottomBar._session?.sessionErrorCount ?? 0) > 0
                || (bottomBar._session?.errorLog?.errors?.length ?? 0) > 0) && bottomBarStatus.opacity === 0
            icon.source: Theme.imageIcons.triangleWarningIcon
            onClicked: {
                if (!popupLoader.active)
                    popupLoader.active = true
                else if (popupLoader.item)
                    popupLoader.item.close()
            }

            Rectangle {
                id: orangeIndicator
                objectName: "orangeIndicator"
                property int lastErrorCount: 0
                visible: false
                width: 6
                height: 6
                radius: 3
                color: Theme.colors.orange_300
                x: parent.width - 3
                y: parent.height - 4

                Connections {
                    target: bottomBar._session
                    ignoreUnknownSignals: true
                    function onSessionErrorCountChanged() {
                        const count = bottomBar._session.sessionErrorCount
                        if (orangeIndicator.lastErrorCount < count)
                            orangeIndicator.visible = true
                        orangeIndicator.lastErrorCount = count
                    }
                }
            }
        }

        Ui.Text {
            id: bottomBarStatus
            objectName: "bottomBarStatus"

            readonly property string clipSavedString: qsTr("Clip saved to disk")
            readonly property string screenshotSavedString: qsTr("Screenshot saved to disk")
            readonly property string backupSavedString: qsTr("Session backup saved to disk")
            readonly property string recordingSavedString: qsTr("Recording saved to disk")
            // Link targets that are no file: they never start with "/".
            readonly property string captionsRetryLink: "orvo-status:captions-retry"
            readonly property string backupLink: "orvo-status:backup"
            property bool showingSttError: false
            property int reorderAudioTrackHintCount: 0

            Layout.fillWidth: true
            textFormat: Text.RichText
            color: Theme.colors.gray_200
            linkColor: Theme.colors.gray_200
            font.pixelSize: 12
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
            opacity: bottomBarStatusTimer.running ? 1 : 0
            visible: opacity > 0
            onLinkActivated: link => bottomBar._onLinkActivated(link)

            Behavior on opacity { NumberAnimation { duration: 500; easing.type: Easing.OutQuad } }
        }
    }

    Loader {
        id: popupLoader
        active: false
        sourceComponent: MissingResourcesPopup {
            parent: bottomBar.workspace
            session: bottomBar._session
            x: 8
            y: bottomBar.workspace.height - (height + bottomBar.height + 8)
            onClosed: {
                orangeIndicator.visible = false
                Qt.callLater(() => { popupLoader.active = false })
            }
        }
        onLoaded: popupLoader.item.open()
    }

    Ui.Text {
        id: versionLabel
        objectName: "versionLabel"
        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
        text: qsTr("Version ") + Orvo.App.versionString
        color: Theme.colors.gray_400
        font.weight: Font.DemiBold
    }

    Connections {
        target: Orvo.App
        ignoreUnknownSignals: true
        function onSessionBackupSaved() {
            bottomBarStatus.showingSttError = false
            bottomBar.showStatus(bottomBar._link(bottomBarStatus.backupLink, bottomBarStatus.backupSavedString), false)
        }
        function onScreenshotSaved(path) {
            bottomBarStatus.showingSttError = false
            bottomBar.showStatus(bottomBar._link(path, bottomBarStatus.screenshotSavedString), false)
        }
        function onShowAudioTrackDragHint() {
            if (!bottomBar.workspace.settings.showReorderAudioTrackHint)
                return
            bottomBarStatus.showingSttError = false
            bottomBar.showStatus(bottomBar._escaped(qsTr("Hold Shift to move audio track only in current scene.")),
                false)
            if (++bottomBarStatus.reorderAudioTrackHintCount >= 3)
                bottomBar.workspace.settings.showReorderAudioTrackHint = false
        }
        function onHideBottomBarStatus() {
            bottomBarStatusTimer.stop()
            bottomBarStatus.showingSttError = false
        }
    }

    Connections {
        target: bottomBar._outputs?.clippingOutput ?? null
        ignoreUnknownSignals: true
        function onClipRecorded() {
            const output = bottomBar._outputs.clippingOutput
            let text = bottomBar._link(output.clipPath, bottomBarStatus.clipSavedString)
            const warning = bottomBar._outputs.lastClipWarning ?? ""
            if (warning !== "")
                text += " \u2014 " + bottomBar._escaped(warning)
            bottomBarStatus.showingSttError = false
            bottomBar.showStatus(text, true)
        }
    }

    Connections {
        target: bottomBar._outputs
        ignoreUnknownSignals: true
        function onLastClipErrorChanged() {
            const error = bottomBar._outputs.lastClipError ?? ""
            if (error === "")
                return
            bottomBarStatus.showingSttError = false
            bottomBar.showStatus(bottomBar._escaped(error), true)
        }
        function onIsRecordingChanged() {
            const path = bottomBar._outputs.recordingOutput?.recordingPath ?? ""
            if (bottomBar._outputs.isRecording || path === "")
                return
            bottomBarStatus.showingSttError = false
            bottomBar.showStatus(bottomBar._link(path, bottomBarStatus.recordingSavedString), false)
        }
    }

    Connections {
        id: sttConnection
        property string lastErrorMessage: ""
        target: bottomBar._session?.sttService ?? null
        ignoreUnknownSignals: true
        function onErrorMessageChanged() {
            const service = bottomBar._session.sttService
            const message = service.errorMessage ?? ""
            if (message === "") {
                sttConnection.lastErrorMessage = ""
                if (bottomBarStatus.showingSttError) {
                    bottomBarStatus.showingSttError = false
                    bottomBarStatusTimer.stop()
                }
                return
            }
            if (message === sttConnection.lastErrorMessage)
                return
            sttConnection.lastErrorMessage = message
            bottomBarStatus.showingSttError = true
            const faulted = String(service.state) === "Faulted"
            bottomBar.showStatus(faulted ? "%1 <a href='%2'>Retry</a>".arg(bottomBar._escaped(message))
                                             .arg(bottomBarStatus.captionsRetryLink)
                                         : bottomBar._escaped(message), true)
        }
    }
}
