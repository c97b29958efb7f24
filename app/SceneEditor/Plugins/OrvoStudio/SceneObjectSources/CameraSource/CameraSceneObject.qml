// Copyright Orvo Studio authors.
// The layer of the "Video device" kind: its camera, capture and stored keys
// live in the native class. The type is named through its module: this
// file's own name would shadow it.

import QtQuick
import Orvo as Orvo
import Orvo.Backend as Backend

Backend.CameraSceneObject {
    id: root

    readonly property int status: root.captureController.status

    implicitSizeChangePolicy: Orvo.Item.ImplicitSizeChangePolicy.ScaleToFit
    isCroppable: root.status !== Backend.CaptureDeviceController.Status.Invalid && !root.restoring
}
