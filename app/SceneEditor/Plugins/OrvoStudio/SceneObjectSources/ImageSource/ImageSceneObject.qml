// Copyright Orvo Studio authors.
// The layer of the "Image" kind: the properties its component keeps beside
// those of its native class.

import QtQuick
import Orvo
import Orvo.Backend
import Orvo.Utils.Native

ImageSceneObject {
    id: root

    onRestoreRequested: function(store) {
        const stored = root.source
        if (stored.startsWith("file:") && !FileUtils.getFileInfo(stored).exists) {
            root.logError("Image source missing",
                          "Could not find the image source \"" + stored + "\".",
                          ErrorCategory.MissingResource)
        }
    }
}
