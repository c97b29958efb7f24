// Copyright Orvo Studio authors.
// The canvas controls of the "Vorrel Element" kind: none until its editor exists.

import QtQuick
import Orvo

Item {
    id: root

    required property SceneObject sceneObject
}
