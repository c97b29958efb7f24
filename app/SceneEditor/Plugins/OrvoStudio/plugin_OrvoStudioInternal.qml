// Copyright Orvo Studio authors.
// The internal plugin: the placeholder kind "Dummy". Hidden from the user
// and never disabled.

import QtQuick
import Orvo

Plugin {
    name: "OrvoStudio Internal"
    icon: "icons/orvo_plugin_icon.svg"
    author: "OrvoStudio"
    version: "1.0.0"
    description: "A special plugin that cannot be disabled from within OrvoStudio."
    wikiUrl: ""

    sceneObjectSources: [
        SceneObjectSource {
            name: "Dummy"
            icon: ""
            sceneObjectComponentUrl: "SceneObjectSources/DummySource/DummySceneObject.qml"
            viewComponentUrl: "SceneObjectSources/DummySource/DummyView.qml"
            propertyEditorComponentUrl: "SceneObjectSources/DummySource/DummyPropertyEditor.qml"
        }
    ]
}
