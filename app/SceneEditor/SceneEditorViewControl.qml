import QtQuick

// The zoom of one canvas view: steps, zoom at a point that stays under the
// pointer, set zoom, fit, and the auto-fit state it shares with the view's
// "Fit" menu item. It holds no state of its own: the zoom is the
// controller's `scale`, auto-fit the item's `checked`.
QtObject {
    id: root

    // The view's flickable; it also offers `visualCenter`, `baseWidth` and
    // `baseHeight`.
    required property Item viewport
    required property QtObject controller
    required property QtObject scene
    // Its `checked` is the auto-fit state.
    required property QtObject autoFitMenuItem

    readonly property real minScale: root.controller ? root.controller.minScale : 0.02
    readonly property real maxScale: root.controller ? root.controller.maxScale : 8
    readonly property real zoomScale: root.controller ? root.controller.scale : 1
    readonly property var zoomSnappingLevels: [0.02, 0.03, 0.06, 0.13, 0.25, 0.5, 1, 2, 4, 8]
    // Whether zoomIn() and zoomOut() would change the zoom.
    readonly property bool canZoomIn: root.zoomSnappingLevels.some(level => level > root.zoomScale)
    readonly property bool canZoomOut: root.zoomSnappingLevels.some(level => level < root.zoomScale)

    // Multiplies the zoom by `scale`, keeping the canvas point at (xPoint,
    // yPoint) (content coordinates) under the pointer. A step that would
    // reach or pass a limit is refused rather than clamped, so the point
    // never drifts.
    function zoomToPoint(xPoint, yPoint, scale) {
        if (!root.scene)
            return
        const z = root.zoomScale * scale
        if (z <= root.minScale || z >= root.maxScale)
            return
        const v = root.viewport
        const W = v.width, H = v.height
        const sw = root.scene.width, sh = root.scene.height
        // A zero-sized axis counts as fully visible, so it is centred.
        const vw = sw > 0 && W > 0 ? (W / sw) / z : 1
        const vh = sh > 0 && H > 0 ? (H / sh) / z : 1
        const ex = W > 0 ? (xPoint - v.contentX) / W : 0.5
        const ey = H > 0 ? (yPoint - v.contentY) / H : 0.5
        let cx = 0.5, cy = 0.5
        if (vw < 1) {
            const p = v.visibleArea.xPosition + v.visibleArea.widthRatio * ex
            cx = Math.min(Math.max(p - vw * ex + vw / 2, vw / 2), 1 - vw / 2)
        }
        if (vh < 1) {
            const p = v.visibleArea.yPosition + v.visibleArea.heightRatio * ey
            cy = Math.min(Math.max(p - vh * ey + vh / 2, vh / 2), 1 - vh / 2)
        }
        v.visualCenter = Qt.point(cx, cy)
        root.setZoom(z)
    }

    function setZoom(zoomFactor, keepAutoFit) {
        const s = Math.min(Math.max(zoomFactor, root.minScale), root.maxScale)
        root.controller.setScale(s)
        if (keepAutoFit !== true)
            root.autoFitMenuItem.checked = false
    }

    function fitCanvas() {
        if (!root.autoFitMenuItem.checked)
            root.autoFitMenuItem.checked = true
        const v = root.viewport
        const bw = v.baseWidth, bh = v.baseHeight
        // An empty viewport or canvas fits at the smallest zoom; the next
        // size change refits.
        const sx = bw > 0 ? v.width / bw : 0
        const sy = bh > 0 ? v.height / bh : 0
        root.setZoom(Math.min(sx, sy), true)
    }

    function zoomIn() {
        const level = root.zoomSnappingLevels.find(l => l > root.zoomScale)
        if (level !== undefined)
            root.setZoom(level)
    }

    function zoomOut() {
        const lower = root.zoomSnappingLevels.filter(l => l < root.zoomScale)
        if (lower.length > 0)
            root.setZoom(lower[lower.length - 1])
    }
}
