// Copyright Orvo Studio authors.
// Draws an image layer's picture; it loads only what the layer allows
// (displaySource).

import QtQuick
import Orvo as Model

Image {
    id: root

    required property QtObject sceneObject

    source: root.sceneObject.displaySource
    fillMode: Image.Stretch
    asynchronous: false
    onStatusChanged: {
        if (root.status === Image.Error) {
            root.sceneObject.logError("Unable to open image :(",
                                      "Something went wrong when loading the image. Try rescaling the image to be 1920x1080 or smaller and try again.",
                                      Model.ErrorCategory.InvalidConfiguration)
        } else if (root.status === Image.Ready) {
            root.sceneObject.clearLastError()
            root.sceneObject.implicitWidth = root.implicitWidth
            root.sceneObject.implicitHeight = root.implicitHeight
        }
    }
}
