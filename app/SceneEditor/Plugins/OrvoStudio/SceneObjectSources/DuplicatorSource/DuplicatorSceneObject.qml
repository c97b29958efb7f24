// Copyright Orvo Studio authors.
// The layer of the "Duplicator" kind: its source and nesting live in the
// native class. The type is named through its module: this file's own name
// would shadow it.

import QtQuick
import Orvo.Backend as Backend

Backend.DuplicatorSceneObject {
    id: root
}
