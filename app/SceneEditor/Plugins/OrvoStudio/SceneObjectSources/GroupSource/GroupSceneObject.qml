// Copyright Orvo Studio authors.
// The layer of the "Group" kind: a group layer, whose box follows its child
// layers and which remembers whether the layer list shows it expanded. The
// type is named through its module: this file's own name would shadow it.

import QtQuick
import Orvo as Orvo

Orvo.GroupSceneObject {
    id: root
    objectName: "groupSceneObject"
}
