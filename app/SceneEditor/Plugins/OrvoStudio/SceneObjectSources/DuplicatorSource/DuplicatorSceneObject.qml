// Copyright Orvo Studio authors.
// The layer of the "Duplicator" kind. Shows no copy until duplicator layers
// exist. It declares the properties the kind saves and keeps every stored key,
// so a layer of it loses nothing when it is stored again.

import QtQuick
import Orvo

SceneObject {
    id: root
}
