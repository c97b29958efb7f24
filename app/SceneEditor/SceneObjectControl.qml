import QtQuick
import QtQml.Models
import Orvo as Orvo

// An invisible mouse area over one layer of the canvas. A press reports the
// layer to the move area and falls through, so every control under the
// pointer reports in turn, front-most first, before the move area decides
// what the press means. Hovering marks the layer as the scene's hovered one.
MouseArea {
    id: root

    required property Orvo.SceneEditor sceneEditor
    required property QtObject targetItem
    required property int index
    required property int depth
    required property bool hasTopLevelSelectedChild

    property QtObject _scene: null
    readonly property int actualListIndex: root._scene ? root._scene.layersList.count - 1 - root.index : 0

    signal itemPressed(QtObject item)

    onTargetItemChanged: {
        if (root.targetItem)
            root._scene = root.targetItem.scene
    }
    Component.onCompleted: {
        if (root.targetItem)
            root._scene = root.targetItem.scene
    }

    acceptedButtons: root.targetItem && root.targetItem.isEffectivelyLocked
        ? Qt.NoButton : (Qt.LeftButton | Qt.RightButton)

    onPressed: mouse => {
        if (mouse.button !== Qt.NoButton)
            root.itemPressed(root.targetItem)
        mouse.accepted = false
        root.forceActiveFocus(Qt.MouseFocusReason)
    }

    HoverHandler {
        id: hoverHandler
        enabled: !!root.targetItem && !root.targetItem.isEffectivelyLocked && !root.hasTopLevelSelectedChild
        blocking: true
        onHoveredChanged: {
            const scene = root._scene
            if (!root.targetItem || !scene)
                return
            const list = scene.layersList
            const index = list.mapToUnderlyingSource(list.index(root.actualListIndex, 0))
            const hoverModel = scene.hoverSelectionModel
            if (!index || !index.valid || index.model !== hoverModel.model)
                return
            hoverModel.select(index, hoverHandler.hovered && !root.targetItem.isEffectivelyLocked
                ? ItemSelectionModel.ClearAndSelect : ItemSelectionModel.Deselect)
        }
    }
}
