pragma Singleton
import QtQuick

// Which canvas holds the editing focus, and the two canvas colours: the
// layer list and the canvas views take their orientation and colour from
// here. The editor keeps the two scene models below in line with the
// session.
QtObject {
    id: root

    // The session's focused scene model and its portrait scene model.
    property QtObject focusedScenesModel: null
    property QtObject verticalScenesModel: null

    readonly property bool _portraitFocused: !!root.focusedScenesModel
        && root.focusedScenesModel === root.verticalScenesModel
    readonly property int focusedCanvasOrientation: root._portraitFocused ? Qt.Vertical : Qt.Horizontal
    readonly property color verticalColor: "#9800CB"
    readonly property color horizontalColor: "#0083CB"
    readonly property color focusedCanvasColor: root._portraitFocused ? root.verticalColor : root.horizontalColor
}
