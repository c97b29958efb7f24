// Copyright Orvo Studio authors.
// The layer of the "Display capture" and "Game capture" kinds: its source,
// capture session and stored keys live in the native class. The type is
// named through its module: this file's own name would shadow it.

import QtQuick
import Orvo as Orvo
import Orvo.Backend as Backend

Backend.DisplayCaptureSceneObject {
    id: root

    implicitWidth: 640
    implicitHeight: 360
    implicitSizeChangePolicy: Orvo.Item.ImplicitSizeChangePolicy.ScaleToFit
    isCroppable: root.isCapturing
}
