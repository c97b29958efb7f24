// Copyright Orvo Studio authors.
// The canvas controls of the "Replay Clip" kind: none until its editor exists.

import QtQuick
import Orvo

Item {
    id: root

    required property SceneObject sceneObject
}
