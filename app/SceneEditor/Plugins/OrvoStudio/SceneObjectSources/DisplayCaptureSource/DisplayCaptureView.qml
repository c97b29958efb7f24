// Copyright Orvo Studio authors.
// The view of the "Display capture" kind: draws nothing until its layers have
// content.

import QtQuick

Item {
    id: root

    required property QtObject sceneObject
}
