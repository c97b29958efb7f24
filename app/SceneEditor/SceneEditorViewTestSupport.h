// Copyright Orvo Studio authors.
#pragma once

// A canvas view for tests and benchmarks, with a stand-in session and App
// API so that no application is needed. The stand-in App API counts layer
// menu requests (`menuRequests`) and keeps the last layer asked to be
// revealed (`revealed`). The caller sets the view's size and its required
// properties.
inline constexpr char kSceneEditorViewWithStandIns[] = R"(
import QtQuick
import Orvo.SceneEditor
SceneEditorView {
    session: QtObject {
        property QtObject focusedScene: null
        property string developerWarning: ""
    }
    appApi: QtObject {
        property color viewportBackgroundColor: "#131313"
        property bool accessibilityShowFocusedPane: false
        property int menuRequests: 0
        property QtObject revealed: null
        signal revealSceneObjects(var sceneObjects, var props)
        function openSceneObjectContextMenu(props) { menuRequests++ }
        function revealSceneObject(sceneObject) { revealed = sceneObject }
    }
}
)";
