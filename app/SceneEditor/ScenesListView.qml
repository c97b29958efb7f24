import QtQuick
import Orvo.Theme
import Orvo.UICore as Ui

// A scene list under its title; pressing a scene takes the focus and asks
// for it to become current.
// For now a plain list of scene names: no templates tab, renaming, menus or
// reordering.
FocusScope {
    id: root

    required property string title
    required property QtObject scenesModel
    property bool showTemplatesTab: false

    signal changeCurrentSceneRequested(QtObject scene)

    objectName: "scenesListView"
    activeFocusOnTab: true

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.gray_900
    }

    Ui.Text {
        id: header
        x: 12
        y: 10
        text: root.title
        font.bold: true
    }

    ListView {
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; topMargin: 8 }
        clip: true
        model: root.scenesModel
        delegate: Rectangle {
            required property int index
            required property string name
            required property bool isCurrent

            width: ListView.view.width
            height: 28
            color: isCurrent ? Theme.colors.gray_700 : "transparent"

            Ui.Text {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                text: parent.name
                textFormat: Text.PlainText
            }
            TapHandler {
                onTapped: {
                    root.forceActiveFocus()
                    root.changeCurrentSceneRequested(root.scenesModel.get(parent.index))
                }
            }
        }
    }
}
