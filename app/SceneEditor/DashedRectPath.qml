import QtQuick
import QtQuick.Shapes

// The closed outline of a shape's rectangle with a dashed stroke and no
// fill: the canvas's selection and crop indicators.
ShapePath {
    id: root

    property real shapeWidth: 0
    property real shapeHeight: 0

    fillColor: "transparent"
    strokeStyle: ShapePath.DashLine
    startX: 0
    startY: 0
    PathLine { x: root.shapeWidth; y: 0 }
    PathLine { x: root.shapeWidth; y: root.shapeHeight }
    PathLine { x: 0; y: root.shapeHeight }
    PathLine { x: 0; y: 0 }
}
