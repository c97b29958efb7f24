pragma Singleton
import QtQuick

// The canvas view whose active focus changed last; the workspace's zoom keys
// and the display picker of the capture sources follow it.
QtObject {
    // Written by the editor workspace; reads null once that view is gone.
    property Item focusedView: null

    readonly property bool canZoomIn: !!focusedView && !!focusedView.sceneEditorViewControl
        && focusedView.sceneEditorViewControl.canZoomIn
    readonly property bool canZoomOut: !!focusedView && !!focusedView.sceneEditorViewControl
        && focusedView.sceneEditorViewControl.canZoomOut
}
