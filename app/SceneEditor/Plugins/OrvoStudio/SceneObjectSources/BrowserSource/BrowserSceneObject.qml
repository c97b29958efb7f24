// Copyright Orvo Studio authors.
// The layer of the "Browser" kind. Shows no page until browser layers exist.
// It declares the properties the kind saves and keeps every stored key, so a
// layer of it loses nothing when it is stored again.

import QtQuick
import Orvo

SceneObject {
    id: root

    property string url: ""
    property bool isSizeLocked: false

    onSaveRequested: function(store) {
        store.set("url", root.url)
        store.set("isSizeLocked", root.isSizeLocked)
    }
    onRestoreRequested: function(store) {
        const url = store.getString("url")
        if (url !== null)
            root.url = url
        const isSizeLocked = store.getBoolean("isSizeLocked")
        if (isSizeLocked !== null)
            root.isSizeLocked = isSizeLocked
    }
}
