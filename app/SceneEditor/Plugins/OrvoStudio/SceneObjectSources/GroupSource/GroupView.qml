// Copyright Orvo Studio authors.
// The view of the "Group" kind: draws nothing until its layers have content.

import QtQuick
import Orvo

Item {
    id: root

    required property SceneObject sceneObject
}
