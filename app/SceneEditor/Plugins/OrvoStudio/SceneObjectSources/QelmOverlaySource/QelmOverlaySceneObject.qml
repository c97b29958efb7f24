// Copyright Orvo Studio authors.
// The layer of the "Vorrel Element" kind. Shows no element until browser
// layers exist. It declares the properties the kind saves and keeps every
// stored key, so a layer of it loses nothing when it is stored again.

import QtQuick
import Orvo

SceneObject {
    id: root

    property string url: ""

    onSaveRequested: function(store) {
        store.set("url", root.url)
    }
    onRestoreRequested: function(store) {
        const url = store.getString("url")
        if (url !== null)
            root.url = url
    }
}
