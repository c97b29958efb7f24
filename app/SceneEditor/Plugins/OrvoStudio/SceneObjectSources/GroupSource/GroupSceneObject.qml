// Copyright Orvo Studio authors.
// The layer of the "Group" kind. Holds its child layers as a group does, but
// does not fold or lay them out until group layers exist. It declares the
// properties the kind saves and keeps every stored key, so a layer of it loses
// nothing when it is stored again.

import QtQuick
import Orvo

SceneObject {
    id: root
}
