// Copyright Orvo Studio authors.
// The layer of the "Widget" kind. Shows no widget until widget layers exist.
// It declares the properties the kind saves and keeps every stored key, so a
// layer of it loses nothing when it is stored again.

import QtQuick
import Orvo

SceneObject {
    id: root

    property string widgetSource: ""

    onSaveRequested: function(store) {
        store.set("widgetSource", root.widgetSource)
    }
    onRestoreRequested: function(store) {
        const widgetSource = store.getString("widgetSource")
        if (widgetSource !== null)
            root.widgetSource = widgetSource
    }
}
