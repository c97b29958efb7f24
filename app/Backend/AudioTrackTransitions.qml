import QtQuick

// The animations a track's gain transitions run in step with its audio
// curves: the fader position and the gain heard. When one ends it leaves its
// target at `finishedValue`, which may differ from where it animated to.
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
