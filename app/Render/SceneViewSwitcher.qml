pragma ComponentBehavior: Bound

import QtQuick
import Orvo as Orvo
import Orvo.Backend as OrvoBackend
import Orvo.Render as OrvoRender

// Shows the current scene of one canvas and plays the scene transition when
// it changes. One view repeater per scene of the list exists all the time;
// a scene change only moves repeaters between containers and shows or hides
// them. A transition without effects, without a source scene or to the same
// scene is a cut; a stinger whose clip cannot be prepared cuts too, and so
// does a transition whose effects cannot take the scenes as inputs (effects
// carry no transition inputs yet, so every transition is a cut for now).
Orvo.LayerItem {
    id: root

    required property Orvo.ScenesModelBase scenesModel
    required property string stingerAudioTrackName
    required property string stingerAudioTrackKey
    required property bool stingerAudioTracksInitialized
    readonly property bool portraitTransitionMirrored: root.scenesModel
        ? root.scenesModel.mirrorsMainTransition === true : false
    readonly property var currentStingerEffect: root._firstStinger(root.effects, true)
    property Orvo.Scene scene: null
    property Orvo.Scene newScene: null
    property Orvo.Scene oldScene: null
    property var _prewarmingStingerEffect: null
    property bool _waitingForStinger: false
    property bool _stingerInputActive: false
    property bool _stingerInputOpaque: false
    property real _transitionDurationOverrideMs: -1
    property var sceneToSceneViewRepeaterMap: new Map()
    property Orvo.Animation currentAnimation: root.scenesModel && root.scenesModel.sceneTransition
        ? root.scenesModel.sceneTransition : null
    property Orvo.Animation activeTransitionAnimation: null

    function _isStinger(effect) { return !!effect && effect.typeName === "Stinger" }
    function _isMove(effect) { return !!effect && effect.typeName === "Move" }
    function _hasSource(effect) {
        return !!effect && !!effect.state && String(effect.state.source || "").trim().length > 0
    }
    function _firstStinger(effects, withSource) {
        if (!effects)
            return null
        for (let i = 0; i < effects.count; ++i) {
            const effect = effects.get(i)
            if (root._isStinger(effect))
                return !withSource || root._hasSource(effect) ? effect : null
        }
        return null
    }
    // Scene lists that do not track transitions yet are not told.
    function _setTransitionInProgress(inProgress) {
        if (root.scenesModel && root.scenesModel.setTransitionInProgress)
            root.scenesModel.setTransitionInProgress(inProgress)
    }
    function _effectsOf(transition) { return transition ? transition.effects : null }
    // Effects whose kind cannot take the two scenes as inputs would leave the
    // canvas empty for the transition's duration: such a transition cuts.
    function _effectsTakeInputs(effects) {
        for (let i = 0; i < effects.count; ++i) {
            const effect = effects.get(i)
            if (!effect || !effect.state)
                return false
        }
        return true
    }
    function _override(map, key) { return map && key !== undefined ? map[key] || null : null }

    function getTransitionBetweenScenes(toScene, fromScene) {
        const fallback = root.scenesModel && root.scenesModel.sceneTransition
            ? root.scenesModel.sceneTransition : null
        if (root.portraitTransitionMirrored)
            return fallback
        if (toScene && fromScene) {
            return root._override(toScene.transitionFromOverrides, fromScene.id)
                || root._override(fromScene.transitionToOverrides, toScene.id)
                || root._override(toScene.transitionFromOverrides, "defaultTransition")
                || root._override(fromScene.transitionToOverrides, "defaultTransition")
                || fallback
        }
        return fallback
    }

    function disconnectTransitionEffects(effects) {
        for (let i = 0; effects && i < effects.count; ++i)
            effects.get(i).finishTransitionRuntimeState()
    }

    function _configureStingerBrowser(stinger) {
        stingerBrowser.beginConfiguration()
        stingerBrowser.sourceKind = stinger.state.sourceKindIndex
        stingerBrowser.source = stinger.state.source
        stingerBrowser.durationMs = stinger.state.durationMs
        stingerBrowser.midPointMs = stinger.state.midPointMs
    }

    // Shows first, then hides, so a layer shown by both scenes always has a
    // visible view.
    function _showThenHide(shown, hidden) {
        for (const repeater of shown)
            repeater.visible = true
        for (const repeater of hidden)
            repeater.visible = false
    }

    function startTransition(stingerPrepared) {
        const prepared = stingerPrepared === true
        if (!prepared && root._waitingForStinger) {
            root._waitingForStinger = false
            stingerBrowser.stop()
            root._prewarmingStingerEffect = null
            root._stingerInputActive = false
            root._stingerInputOpaque = false
            root._transitionDurationOverrideMs = -1
            root.newScene = root.oldScene
        }
        if (transitionAnimation.running)
            root.abortTransition()
        const target = prepared ? root.newScene : root.scene
        const source = prepared ? root.oldScene : root.newScene
        let transition = root.activeTransitionAnimation || root.currentAnimation
        if (!prepared) {
            root.oldScene = source
            root.newScene = target
            const next = root.scenesModel && root.scenesModel.mirrorsMainTransition === true
                ? root.scenesModel.sceneTransition : root.getTransitionBetweenScenes(target, source)
            root.disconnectTransitionEffects(root._effectsOf(root.activeTransitionAnimation)
                || root.effects)
            root.currentAnimation = next || null
            root.activeTransitionAnimation = next || null
            root._transitionDurationOverrideMs = -1
            transition = root.activeTransitionAnimation
        }
        const effects = root._effectsOf(transition)
        if (!effects || !source || source === target || effects.count === 0
            || !root._effectsTakeInputs(effects)) {
            root.transitionFinished()
            return
        }
        let stinger = root._firstStinger(effects, false)
        if (stinger && !root._hasSource(stinger)) {
            if (effects.count === 1) {
                root.transitionFinished()
                return
            }
            stinger = null
        }
        if (stinger && !prepared) {
            root._setTransitionInProgress(true)
            root._prewarmingStingerEffect = null
            root._configureStingerBrowser(stinger)
            root._waitingForStinger = true
            root._stingerInputActive = false
            root._stingerInputOpaque = false
            stingerBrowser.prepare()
            return
        }
        if (stinger) {
            root._stingerInputActive = true
            root._stingerInputOpaque = true
            stinger.state.durationMs = stingerBrowser.durationMs
            stinger.state.midPointMs = stingerBrowser.midPointMs
            root._transitionDurationOverrideMs = stingerBrowser.durationMs
        }
        const onlyMove = effects.count === 1 && root._isMove(effects.get(0))
        const shown = []
        const hidden = []
        let inputA = compositeInputAContainer
        let inputB = compositeInputBContainer
        for (const [scene, repeater] of root.sceneToSceneViewRepeaterMap) {
            if (scene !== target && scene !== source) {
                hidden.push(repeater)
            } else if (onlyMove) {
                (scene === source ? shown : hidden).push(repeater)
            } else {
                repeater.parentItem = scene === source ? compositeInputAContainer
                                                       : compositeInputBContainer
                shown.push(repeater)
            }
        }
        if (onlyMove) {
            inputA = root.sceneToSceneViewRepeaterMap.get(source) || null
            inputB = root.sceneToSceneViewRepeaterMap.get(target) || null
        }
        root._showThenHide(shown, hidden)
        for (let i = 0; i < effects.count; ++i) {
            const effect = effects.get(i)
            if (root._isStinger(effect) && effect !== stinger)
                continue
            effect.state.inputA = inputA
            effect.state.inputB = inputB
            effect.state.factor = Qt.binding(() => transition.value)
            effect.state.enabled = true
            if (effect === stinger)
                effect.state.inputStinger = stingerInputContainer
        }
        root._setTransitionInProgress(true)
        if (stinger)
            stingerBrowser.start()
        transitionAnimation.restart()
    }

    function transitionFinished() {
        const transition = root.activeTransitionAnimation || root.currentAnimation
        if (transition)
            transition.value = 1
        root.disconnectTransitionEffects(root._effectsOf(transition))
        const sceneToShow = root.newScene || root.scene
        const shown = []
        const hidden = []
        for (const [scene, repeater] of root.sceneToSceneViewRepeaterMap) {
            if (!(repeater instanceof OrvoRender.SceneViewRepeater)) {
                console.assert(false, "Object is not a SceneViewRepeater: " + repeater)
                continue
            }
            console.assert(repeater.item === scene, "SceneViewRepeater scene out of sync")
            for (const view of repeater.sortedViewItems())
                view.forceUpdateView()
            repeater.parentItem = moveContainer
            ;(scene === sceneToShow ? shown : hidden).push(repeater)
            scene.transitionComplete()
        }
        root._showThenHide(shown, hidden)
        stingerBrowser.stop()
        root._prewarmingStingerEffect = null
        root._waitingForStinger = false
        root._stingerInputActive = false
        root._stingerInputOpaque = false
        root._transitionDurationOverrideMs = -1
        root.activeTransitionAnimation = null
        root._setTransitionInProgress(false)
        Qt.callLater(root.prewarmCurrentStinger)
    }

    function abortTransition() {
        if (root._waitingForStinger) {
            root._waitingForStinger = false
            stingerBrowser.stop()
            root.transitionFinished()
            return
        }
        if (transitionAnimation.running)
            transitionAnimation.stop()
        if (root.activeTransitionAnimation)
            root.transitionFinished()
    }

    function syncEffectiveTransition() {
        if (!root.scenesModel)
            return
        root.disconnectTransitionEffects(root._effectsOf(root.activeTransitionAnimation)
            || root.effects)
        root.abortTransition()
        root._prewarmingStingerEffect = null
        stingerBrowser.stop()
        root.currentAnimation = root.scenesModel.sceneTransition || null
    }

    function prewarmStingerEffect(effect) {
        if (!root._hasSource(effect) || root._waitingForStinger || transitionAnimation.running)
            return
        root._configureStingerBrowser(effect)
        root._prewarmingStingerEffect = effect
        stingerBrowser.prewarm()
    }

    function prewarmCurrentStinger() {
        const stinger = root._firstStinger(root.effects, false)
        if (stinger)
            root.prewarmStingerEffect(stinger)
    }

    function _addRepeater(scene) {
        if (!scene || root.sceneToSceneViewRepeaterMap.has(scene))
            return
        const repeater = repeaterComponent.createObject(root, { parentItem: moveContainer, item: scene })
        root.sceneToSceneViewRepeaterMap.set(scene, repeater)
    }

    objectName: "SceneViewSwitcher"
    width: root.scene ? root.scene.width : 0
    height: root.scene ? root.scene.height : 0
    effects: root.currentAnimation ? root.currentAnimation.effects : null

    onSceneChanged: {
        if (root.scene)
            root.startTransition(false)
    }
    onPortraitTransitionMirroredChanged: root.syncEffectiveTransition()
    onCurrentAnimationChanged: Qt.callLater(root.prewarmCurrentStinger)
    onEffectsChanged: Qt.callLater(root.prewarmCurrentStinger)
    Component.onCompleted: {
        for (let i = 0; root.scenesModel && i < root.scenesModel.count; ++i)
            root._addRepeater(root.scenesModel.get(i))
        Qt.callLater(root.prewarmCurrentStinger)
    }

    Rectangle {
        anchors.fill: parent
        z: -99999
        color: "black"
    }

    OrvoRender.ScopedRefFromEffectItem {
        id: compositeInputAContainer
        anchors.fill: parent
        opacity: 0
    }

    OrvoRender.ScopedRefFromEffectItem {
        id: compositeInputBContainer
        anchors.fill: parent
        opacity: 0
    }

    OrvoRender.ScopedRefFromEffectItem {
        id: stingerInputContainer
        anchors.fill: parent
        visible: root._stingerInputActive
        opacity: root._stingerInputOpaque ? 1 : 0.002

        OrvoBackend.StingerView {
            anchors.fill: parent
            stingerBrowser: stingerBrowser
        }
    }

    OrvoRender.ScopedRefFromEffectItem {
        id: moveContainer
        objectName: "compositeInputMoveContainer"
        anchors.fill: parent
    }

    OrvoBackend.StingerBrowser {
        id: stingerBrowser
        width: root.width
        height: root.height
        audioTrackName: root.stingerAudioTrackName
        audioTrackKey: root.stingerAudioTrackKey
        audioTracksInitialized: root.stingerAudioTracksInitialized
        audioEnabled: !root.portraitTransitionMirrored && !!root.currentStingerEffect
            && !!root.currentStingerEffect.state && root.currentStingerEffect.state.hasAudio === true
            && root.currentStingerEffect.state.audioEnabled === true

        onReadyChanged: {
            if (!stingerBrowser.ready)
                return
            if (root._prewarmingStingerEffect && root._prewarmingStingerEffect.state) {
                root._prewarmingStingerEffect.state.durationMs = stingerBrowser.durationMs
                root._prewarmingStingerEffect.state.midPointMs = stingerBrowser.midPointMs
            }
            root._prewarmingStingerEffect = null
            if (root._waitingForStinger) {
                root._waitingForStinger = false
                root.startTransition(true)
            }
        }
        onCompleted: {
            if (transitionAnimation.running) {
                transitionAnimation.stop()
                root.transitionFinished()
            }
        }
        onFailed: message => {
            console.warn("Stinger transition failed: " + message)
            if (root._waitingForStinger || transitionAnimation.running)
                root.abortTransition()
        }
    }

    Component {
        id: repeaterComponent
        OrvoRender.SceneViewRepeater { }
    }

    NumberAnimation {
        id: transitionAnimation
        target: root.activeTransitionAnimation
        property: "value"
        from: 0
        to: 1
        duration: root._transitionDurationOverrideMs >= 0 ? root._transitionDurationOverrideMs
            : (root.activeTransitionAnimation ? root.activeTransitionAnimation.duration : 0)
        easing.type: root._transitionDurationOverrideMs >= 0 ? Easing.Linear
            : (root.activeTransitionAnimation ? root.activeTransitionAnimation.easingCurve.qtType
                                              : Easing.InOutElastic)
        easing.overshoot: 0
        easing.amplitude: 1
        onFinished: root.transitionFinished()
    }

    Connections {
        target: root.scenesModel
        function onSceneInserted(scene, index) { root._addRepeater(scene) }
        function onSceneAboutToBeRemoved(scene, index) {
            const repeater = root.sceneToSceneViewRepeaterMap.get(scene)
            if (!repeater)
                return
            root.sceneToSceneViewRepeaterMap.delete(scene)
            repeater.destroy()
            if (scene === root.scene) {
                root.scene = null
                root.abortTransition()
            } else if (scene === root.newScene) {
                root.newScene = null
                root.abortTransition()
            } else if (scene === root.oldScene) {
                root.oldScene = null
                root.abortTransition()
            }
        }
    }

    Connections {
        target: root.scenesModel
        ignoreUnknownSignals: true
        function onSceneTransitionChanged() {
            if (root.scenesModel.mirrorsMainTransition === true)
                root.syncEffectiveTransition()
        }
    }

    Connections {
        target: root.currentAnimation
        ignoreUnknownSignals: true
        function onDurationChanged() {
            root.abortTransition()
            Qt.callLater(root.prewarmCurrentStinger)
        }
    }

    Connections {
        target: root.currentAnimation ? root.currentAnimation.effects : null
        ignoreUnknownSignals: true
        function onCountChanged() {
            root.abortTransition()
            Qt.callLater(root.prewarmCurrentStinger)
        }
    }

    Connections {
        target: Orvo.App
        function onForceCompleteTransitions() { root.abortTransition() }
    }
}
