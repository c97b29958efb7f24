// Copyright Orvo Studio authors.
// The gain fades of one audio track: the track sets the easing, from, to
// and duration of an animation and starts it when scenes change. A fade
// ends on its finishedValue, which may differ from its to value (a fade cut
// short by the next scene switch ends where the mixer wants the gain).

import QtQuick

QtObject {
    id: root

    required property QtObject audioTrack

    readonly property NumberAnimation transitionAnimationUserGain: NumberAnimation {
        property real finishedValue: 0

        target: root.audioTrack
        property: "animatedUserGain"
        onFinished: root.audioTrack.animatedUserGain = finishedValue
    }
    readonly property NumberAnimation transitionAnimationActualGain: NumberAnimation {
        property real finishedValue: 0

        target: root.audioTrack
        property: "animatedActualGain"
        onFinished: root.audioTrack.animatedActualGain = finishedValue
    }
}
