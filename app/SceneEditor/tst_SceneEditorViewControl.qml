import QtQuick
import QtTest
import Orvo as Orvo
import Orvo.SceneEditor

// The zoom of a canvas view: steps between the snapping levels, limits,
// fit, zoom at a point and the auto-fit state it shares with the Fit item.
Item {
    id: scene

    width: 1000
    height: 600

    Orvo.SceneEditor {
        id: editor
        scene: null
    }

    QtObject {
        id: canvas
        property real width: 1920
        property real height: 1080
    }

    QtObject {
        id: fitItem
        property bool checked: true
    }

    Flickable {
        id: viewport

        property point visualCenter: Qt.point(0.5, 0.5)
        readonly property real baseWidth: canvas.width + 80
        readonly property real baseHeight: canvas.height + 80

        anchors.fill: parent
        interactive: false
        contentWidth: Math.max(canvas.width * editor.scale, width)
        contentHeight: Math.max(canvas.height * editor.scale, height)
        contentX: contentWidth * visualCenter.x - width / 2
        contentY: contentHeight * visualCenter.y - height / 2
    }

    SceneEditorViewControl {
        id: control
        viewport: viewport
        controller: editor
        scene: canvas
        autoFitMenuItem: fitItem
    }

    // Stands for a view: the state singleton reads its control.
    Item {
        id: view
        readonly property SceneEditorViewControl sceneEditorViewControl: control
    }

    TestCase {
        name: "SceneEditorViewControl"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
            editor.setScale(1)
            fitItem.checked = true
            viewport.visualCenter = Qt.point(0.5, 0.5)
            SceneEditorViewState.focusedView = null
        }

        function test_steps_data() {
            return [
                { tag: "from 1", from: 1, zoomIn: 2, zoomOut: 0.5 },
                { tag: "from 0.7", from: 0.7, zoomIn: 1, zoomOut: 0.5 },
                { tag: "from 7.5", from: 7.5, zoomIn: 8, zoomOut: 4 },
                { tag: "at the top", from: 8, zoomIn: 8, zoomOut: 4 },
                { tag: "at the bottom", from: 0.02, zoomIn: 0.03, zoomOut: 0.02 },
            ]
        }

        function test_steps(data) {
            editor.setScale(data.from)
            control.zoomIn()
            compare(editor.scale, data.zoomIn)
            editor.setScale(data.from)
            control.zoomOut()
            compare(editor.scale, data.zoomOut)
        }

        function test_setZoomClampsAndTurnsAutoFitOff() {
            control.setZoom(0.01)
            compare(editor.scale, 0.02)
            compare(fitItem.checked, false)
            control.setZoom(20)
            compare(editor.scale, 8)
            fitItem.checked = true
            control.setZoom(1.5, true)
            compare(editor.scale, 1.5)
            compare(fitItem.checked, true)
        }

        function test_fitShowsTheWholeCanvasWithItsMargins() {
            fitItem.checked = false
            control.fitCanvas()
            // min(1000 / 2000, 600 / 1160)
            compare(editor.scale, 0.5)
            compare(fitItem.checked, true)
        }

        function test_aWheelStepThatWouldReachALimitIsRefused_data() {
            return [
                { tag: "in at 7.5", from: 7.5, factor: 1.1 },
                { tag: "out at 0.021", from: 0.021, factor: 0.9 },
            ]
        }

        function test_aWheelStepThatWouldReachALimitIsRefused(data) {
            editor.setScale(data.from)
            control.zoomToPoint(500, 300, data.factor)
            compare(editor.scale, data.from)
            compare(fitItem.checked, true)
        }

        function test_zoomingInAtTheEdgeNeverScrollsPastTheCanvas() {
            editor.setScale(1)
            for (let i = 0; i < 5; ++i)
                control.zoomToPoint(viewport.contentX + viewport.width - 1, viewport.contentY + 1, 1.1)
            const vw = viewport.width / (canvas.width * editor.scale)
            const vh = viewport.height / (canvas.height * editor.scale)
            verify(viewport.visualCenter.x <= 1 - vw / 2 + 1e-9)
            verify(viewport.visualCenter.y >= vh / 2 - 1e-9)
            compare(fitItem.checked, false)
        }

        function test_thePointUnderThePointerStays() {
            editor.setScale(1)
            viewport.visualCenter = Qt.point(0.6, 0.4)
            const px = viewport.contentX + 250, py = viewport.contentY + 150
            const canvasX = px / editor.scale, canvasY = py / editor.scale
            control.zoomToPoint(px, py, 1.1)
            fuzzyCompare(canvasX * editor.scale - viewport.contentX, 250, 0.5)
            fuzzyCompare(canvasY * editor.scale - viewport.contentY, 150, 0.5)
        }

        function test_zoomingOutUntilTheWidthShowsRecentresIt() {
            editor.setScale(2)
            viewport.visualCenter = Qt.point(0.8, 0.5)
            control.zoomToPoint(viewport.contentX + 10, viewport.contentY + 300, 0.25)
            compare(viewport.visualCenter.x, 0.5)
        }

        function test_theStateSingletonFollowsTheFocusedView() {
            compare(SceneEditorViewState.canZoomIn, false)
            compare(SceneEditorViewState.canZoomOut, false)
            SceneEditorViewState.focusedView = view
            editor.setScale(8)
            compare(SceneEditorViewState.canZoomIn, false)
            compare(SceneEditorViewState.canZoomOut, true)
            editor.setScale(0.02)
            compare(SceneEditorViewState.canZoomIn, true)
            compare(SceneEditorViewState.canZoomOut, false)
        }
    }
}
