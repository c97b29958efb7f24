import QtQuick
import Orvo.UICore as Ui

// The go-live button with the session's state applied: "Go live" (or "Go
// live af" under the experimental look) while not streaming, "Go offline"
// while streaming, the gradient only while ready. What a click does is left
// to its user. Without an outputs controller it is disabled.
// For now it knows no enhanced-broadcast mode: it never shows "Updating
// config", its spinner or a tooltip.
Ui.GoLiveButton {
    id: root

    // The session whose outputs and preferences it reads; null disables it.
    required property QtObject session

    readonly property QtObject _outputs: root.session?.outputs ?? null
    readonly property bool _streaming: !!root._outputs && !!root._outputs.isStreaming
    readonly property bool _liveAF: !!root.session?.userPrefs?.features?.useLiveAF

    objectName: "sessionGoLiveButton"
    useLiveAFTheme: root._liveAF
    labelText: root._streaming ? qsTr("Go offline") : (root._liveAF ? qsTr("Go live af") : qsTr("Go live"))
    toolTipText: ""
    showStartingIndicator: false
    showGoLiveGradient: !root._streaming
    enabled: !!root._outputs
}
