import QtQuick
import QtQuick.Layouts
import Orvo as Orvo
import Orvo.SceneEditor.Keybindings
import Orvo.Theme
import Orvo.UICore as Ui

// The 44-px strip across the top of the editor, which is also the window's
// title bar: the user drags the window by its empty parts. Left to right:
// the feedback button (official builds) or the two trace buttons, the live
// statistics, the go-live button, the record button and the clip button's
// place. The go-live and record buttons act only through the main window's
// commands, so a key bound to them does exactly the same.
// For now the empty parts do not move the window and there is no
// collaboration button or clip button.
Rectangle {
    id: topbar

    required property Item workspace

    readonly property QtObject _session: topbar.workspace._session
    readonly property QtObject _outputs: topbar._session?.outputs ?? null
    readonly property bool _recording: !!topbar._outputs && !!topbar._outputs.isRecording
    readonly property int _leftMargin: Qt.platform.os === "windows" ? 10 : 80

    function _triggerCommand(id) {
        const command = CommandRegistry.getCommandByName(id)
        if (command)
            command.trigger()
    }

    // Live or with the review switched off, the button toggles streaming at
    // once; otherwise the review comes first.
    function _onGoLiveClicked() {
        const reviewFirst = topbar._session?.userPrefs?.showGoLiveReviewDialog ?? true
        if ((!!topbar._outputs && topbar._outputs.isStreaming) || !reviewFirst)
            topbar._triggerCommand("orvo.toggleStreamingAction")
        else
            topbar.workspace.goLiveReviewDialogLoader.open()
    }

    objectName: "topbar"
    height: 44
    color: Theme.colors.gray_900

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 1
        color: Theme.colors.gray_700
    }

    // Under the buttons: every press no button takes. It will move the
    // window once the window-move item exists.
    Item {
        id: moveHelper
        objectName: "moveHelper"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: topbar.height
    }

    RowLayout {
        id: rowLayout
        objectName: "rowLayout"

        readonly property int buttonsHidingWidth: 850
        readonly property bool needToHideButtons: !!topbar.Window.window
            && topbar.Window.window.width < rowLayout.buttonsHidingWidth

        anchors { left: parent.left; right: parent.right; top: parent.top; rightMargin: rowLayout.spacing }
        height: topbar.height
        spacing: 16

        Ui.Button {
            objectName: "feedBackButton"
            visible: topbar.workspace._officialBuild && !rowLayout.needToHideButtons
            text: qsTr("Share feedback")
            Layout.preferredWidth: 116
            Layout.leftMargin: topbar._leftMargin
            onClicked: Qt.openUrlExternally(topbar.workspace._feedbackLink)
        }

        Ui.Button {
            objectName: "traceButton"
            visible: !topbar.workspace._officialBuild && !rowLayout.needToHideButtons
            buttonState: Ui.Button.SecondaryFilled
            text: traceController.tracing ? qsTr("Stop Tracing") : qsTr("Start Tracing")
            Layout.preferredWidth: 116
            Layout.leftMargin: topbar._leftMargin
            onClicked: traceController.tracing ? traceController.stop() : traceController.start()

            // Never traces: the trace controller does not exist yet.
            QtObject {
                id: traceController
                readonly property bool tracing: false
                function start() { console.info("Tracing is not available in this build.") }
                function stop() {}
            }
        }

        Ui.Button {
            objectName: "traceBrowserButton"
            visible: !topbar.workspace._officialBuild && !rowLayout.needToHideButtons
            buttonState: Ui.Button.SecondaryFilled
            checkable: true
            text: (checked ? qsTr("Stop") : qsTr("Start")) + qsTr(" Browser Trace")
            Layout.preferredWidth: 116
            onToggled: {
                if ("browserTracingActive" in Orvo.App)
                    Orvo.App.browserTracingActive = checked
            }
        }

        Item { Layout.fillWidth: true }

        Flickable {
            id: scrollView
            objectName: "scrollView"
            Layout.fillHeight: true
            Layout.alignment: Qt.AlignRight
            Layout.minimumWidth: 58
            Layout.preferredWidth: statsViewLoader.width
            Layout.maximumWidth: statsViewLoader.width
            Layout.leftMargin: rowLayout.needToHideButtons
                ? (Qt.platform.os === "osx" ? 60 : (Qt.platform.os === "windows" ? 10 : 0)) : 0
            contentWidth: statsViewLoader.width
            contentHeight: scrollView.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            enabled: scrollView.contentWidth > scrollView.width

            // The ordinary wheel scrolls the statistics sideways.
            Ui.HorizontalWheelHandler {
                source: scrollView
                target: scrollView
            }

            Loader {
                id: statsViewLoader
                width: statsViewLoader.implicitWidth
                height: scrollView.height
                active: !!topbar._session?.isInitialized
                sourceComponent: StatsView {}
            }
        }

        SessionGoLiveButton {
            objectName: "goLiveButton"
            session: topbar._session
            onClicked: topbar._onGoLiveClicked()
        }

        Ui.Button {
            objectName: "recordButton"
            text: topbar._recording ? qsTr("Stop Recording") : qsTr("Record")
            icon.source: topbar._recording ? Theme.imageIcons.recordIconRed : ""
            iconColor: Theme.colors.orvo_red
            Layout.preferredWidth: 128
            Layout.alignment: Qt.AlignRight
            onClicked: topbar._triggerCommand("orvo.toggleRecordingAction")
        }
    }
}
