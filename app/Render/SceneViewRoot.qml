pragma ComponentBehavior: Bound

import QtQuick
import Orvo as Orvo
import Orvo.Render as OrvoRender

// What the offscreen renderer draws for one canvas. The wrapper holds the
// effect reference that gives the canvas its own scene-graph root node above
// the switcher's effect node, so transitions are drawn too.
OrvoRender.ScopedRefFromEffectItem {
    id: root

    required property Orvo.ScenesModelBase scenesModel
    required property string stingerAudioTrackName
    required property string stingerAudioTrackKey
    property alias scene: switcher.scene
    property bool stingerAudioTracksInitialized: false

    // The renderer gives the root its scene's size and keeps it while no
    // scene is shown (the switcher then has no size), so the root has no
    // size bindings of its own.
    objectName: "sceneViewSwitcherWrapper"

    SceneViewSwitcher {
        id: switcher

        scenesModel: root.scenesModel
        stingerAudioTrackName: root.stingerAudioTrackName
        stingerAudioTrackKey: root.stingerAudioTrackKey
        stingerAudioTracksInitialized: root.stingerAudioTracksInitialized
    }
}
