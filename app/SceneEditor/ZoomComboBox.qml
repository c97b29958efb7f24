import QtQuick
import Orvo.Theme
import Orvo.UICore as Ui
import Orvo.SceneEditor

// The zoom box of a canvas view: "Fit" while auto-fit is on, else the zoom
// as a percentage; its menu fits, steps and sets the zoom. The "Fit" item's
// checked state is the view's auto-fit state.
Ui.ComboBox {
    id: root

    required property SceneEditorViewControl viewControl
    // Only the zoom-in icon, without paddings.
    property bool slimProfile: false
    readonly property alias autoFitMenuItem: autoFitMenuItem

    opacity: hovered ? 1 : 0.5
    leftPadding: slimProfile ? 0 : undefined
    rightPadding: slimProfile ? 0 : undefined
    displayText: slimProfile ? ""
        : autoFitMenuItem.checked ? autoFitMenuItem.text
        : Math.round(root.viewControl.zoomScale * 100) + "%"
    popup: zoomMenu

    // In the slim profile the indicator shows the zoom-in icon.
    Binding {
        target: root.indicator
        property: "source"
        value: Theme.imageIcons.zoomInIcon
        when: root.slimProfile
    }

    Ui.Menu {
        id: zoomMenu
        x: root.width - width
        y: root.height + 10

        Ui.MenuItem {
            id: autoFitMenuItem
            objectName: "autoFitMenuItem"
            text: qsTr("Fit")
            checkable: true
            checked: true
            onTriggered: {
                if (checked)
                    root.viewControl.fitCanvas()
            }
        }
        Ui.MenuSeparator {}
        Ui.MenuItem {
            text: qsTr("Zoom in")
            enabled: root.viewControl.zoomScale < root.viewControl.maxScale
            onTriggered: root.viewControl.zoomIn()
        }
        Ui.MenuItem {
            text: qsTr("Zoom out")
            enabled: root.viewControl.zoomScale > root.viewControl.minScale
            onTriggered: root.viewControl.zoomOut()
        }
        Ui.MenuSeparator {}
        Ui.MenuItem { text: "50%"; onTriggered: root.viewControl.setZoom(0.5) }
        Ui.MenuItem { text: "75%"; onTriggered: root.viewControl.setZoom(0.75) }
        Ui.MenuItem { text: "100%"; onTriggered: root.viewControl.setZoom(1.0) }
        Ui.MenuItem { text: "200%"; onTriggered: root.viewControl.setZoom(2.0) }
    }
}
