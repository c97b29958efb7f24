// Copyright Orvo Studio authors.
// The layer of the "Media source" kind. Plays no media until media layers
// exist. It declares the properties the kind saves and keeps every stored key,
// so a layer of it loses nothing when it is stored again.

import QtQuick
import Orvo

SceneObject {
    id: root

    property string mediaSource: ""
    property bool isLoopPlayback: false
    property real playbackRate: 1
    property bool wasPlaying: false

    onSaveRequested: function(store) {
        store.set("mediaSource", root.mediaSource)
        store.set("isLoopPlayback", root.isLoopPlayback)
        store.set("playbackRate", root.playbackRate)
        store.set("isPlaying", root.wasPlaying)
    }
    onRestoreRequested: function(store) {
        const mediaSource = store.getString("mediaSource")
        if (mediaSource !== null)
            root.mediaSource = mediaSource
        const isLoopPlayback = store.getBoolean("isLoopPlayback")
        if (isLoopPlayback !== null)
            root.isLoopPlayback = isLoopPlayback
        const playbackRate = store.getNumber("playbackRate")
        if (playbackRate !== null)
            root.playbackRate = playbackRate
        const wasPlaying = store.getBoolean("isPlaying")
        if (wasPlaying !== null)
            root.wasPlaying = wasPlaying
    }
}
