// Copyright Orvo Studio authors.
// The view of the "Vorrel Element" kind: draws nothing until its layers have content.

import QtQuick
import Orvo

Item {
    id: root

    required property SceneObject sceneObject
}
