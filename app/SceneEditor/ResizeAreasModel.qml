import QtQml.Models

// The nine cells of the resize frame in row-major order; the row equals the
// grip's SceneManager.SnappingPointPos. `aboutX` and `aboutY` name, in half
// sizes from the centre, the point that stays while the grip is dragged;
// `cursorRotation` turns the one diagonal resize cursor across the grip.
ListModel {
    ListElement { isCorner: true; isHorizontalEdge: false; isVerticalEdge: false; isCentral: false; aboutX: 1.0; aboutY: 1.0; cursorRotation: 0 }
    ListElement { isCorner: false; isHorizontalEdge: true; isVerticalEdge: false; isCentral: false; aboutX: 0.0; aboutY: 1.0; cursorRotation: 45 }
    ListElement { isCorner: true; isHorizontalEdge: false; isVerticalEdge: false; isCentral: false; aboutX: -1.0; aboutY: 1.0; cursorRotation: 90 }
    ListElement { isCorner: false; isHorizontalEdge: false; isVerticalEdge: true; isCentral: false; aboutX: 1.0; aboutY: 0.0; cursorRotation: 135 }
    ListElement { isCorner: false; isHorizontalEdge: false; isVerticalEdge: false; isCentral: true; aboutX: 0.0; aboutY: 0.0; cursorRotation: 0 }
    ListElement { isCorner: false; isHorizontalEdge: false; isVerticalEdge: true; isCentral: false; aboutX: -1.0; aboutY: 0.0; cursorRotation: 315 }
    ListElement { isCorner: true; isHorizontalEdge: false; isVerticalEdge: false; isCentral: false; aboutX: 1.0; aboutY: -1.0; cursorRotation: 270 }
    ListElement { isCorner: false; isHorizontalEdge: true; isVerticalEdge: false; isCentral: false; aboutX: 0.0; aboutY: -1.0; cursorRotation: 225 }
    ListElement { isCorner: true; isHorizontalEdge: false; isVerticalEdge: false; isCentral: false; aboutX: -1.0; aboutY: -1.0; cursorRotation: 180 }
}
