import QtQuick
import QtQuick.Layouts
import Orvo.Theme
import Orvo.UICore as Ui

// Every control of the module in each state that a property sets, laid out
// for one grab. Hover and press looks need a pointer and are tested on their
// own; the reference picture beside this file is this gallery on the software
// scene graph.
Rectangle {
    id: root

    width: 960
    height: 720
    color: Theme.colors.gray_800

    component Caption: Ui.Text {
        font.pixelSize: 10
        color: Theme.colors.gray_300
    }

    GridLayout {
        x: 12
        y: 12
        columns: 8
        columnSpacing: 12
        rowSpacing: 10

        // Buttons: the eight looks, enabled, disabled and checked.
        Repeater {
            model: 8
            Ui.Button {
                required property int index
                text: "State " + index
                buttonState: index
                Layout.preferredWidth: 100
            }
        }
        Repeater {
            model: 8
            Ui.Button {
                required property int index
                text: "Off " + index
                buttonState: index
                enabled: false
                Layout.preferredWidth: 100
            }
        }
        Repeater {
            model: 8
            Ui.Button {
                required property int index
                text: "On " + index
                buttonState: index
                checkable: true
                checked: true
                icon.source: Theme.imageIcons.plusIcon
                Layout.preferredWidth: 100
            }
        }

        // Icon buttons: five variants, three palettes, checkable.
        Repeater {
            model: 5
            Ui.ButtonIcon {
                required property int index
                viewVariant: index
                icon.source: Theme.imageIcons.gearIcon
            }
        }
        Repeater {
            model: 3
            Ui.ButtonIcon {
                required property int index
                viewVariant: Ui.ButtonIcon.IconFilled
                colorPalette: index
                icon.source: Theme.imageIcons.closeIcon
            }
        }
        Ui.ButtonIcon { checkable: true; checked: true; icon.source: Theme.imageIcons.eyeOnIcon }
        Ui.ButtonIcon { checkable: true; viewVariant: Ui.ButtonIcon.Driven; checked: true; icon.source: Theme.imageIcons.linkOnIcon }
        Ui.ButtonIcon { checkable: true; viewVariant: Ui.ButtonIcon.Driven; icon.source: Theme.imageIcons.linkOffIcon }
        Ui.ButtonIcon { enabled: false; icon.source: Theme.imageIcons.trashCanIcon }
        Ui.ButtonLink { text: "Primary" }
        Ui.ButtonLink { text: "Secondary"; buttonState: Ui.ButtonLink.Secondary }
        Ui.ButtonLink { text: "Warning"; buttonState: Ui.ButtonLink.Warning; icon.source: Theme.imageIcons.triangleWarningIcon }
        Ui.ButtonLink { text: "Disabled"; enabled: false }

        // Check controls.
        Ui.CheckBox {}
        Ui.CheckBox { checked: true }
        Ui.CheckBox { tristate: true; checkState: Qt.PartiallyChecked }
        Ui.CheckBox { checked: true; enabled: false }
        Ui.RadioButton {}
        Ui.RadioButton { checked: true }
        Ui.RadioButton { checked: true; enabled: false }
        Item { width: 1; height: 1 }
        Ui.Switch {}
        Ui.Switch { checked: true }
        Ui.Switch { driven: true }
        Ui.Switch { driven: true; checked: true }
        Ui.Switch { checked: true; enabled: false }
        Ui.Switch { width: 48; height: 28; checked: true }
        Ui.ToggleGroupButton { index: 0; iconSource: Theme.imageIcons.alignLeftIcon; checked: true }
        Ui.ToggleGroupButton { index: 1; iconSource: Theme.imageIcons.alignRightIcon }

        // Combo boxes and text inputs.
        Ui.ComboBox { model: ["Camera", "Display"]; Layout.preferredWidth: 100 }
        Ui.ComboBox { model: ["Driven"]; driven: true; Layout.preferredWidth: 100 }
        Ui.ComboBox { model: ["Disabled"]; enabled: false; Layout.preferredWidth: 100 }
        Ui.ComboBox { model: []; }
        Ui.TextField { value: "A value"; Layout.preferredWidth: 100 }
        Ui.TextField { placeholderText: "Placeholder"; Layout.preferredWidth: 100 }
        Ui.TextField { value: "Driven"; driven: true; Layout.preferredWidth: 100 }
        Ui.TextField { value: "Disabled"; enabled: false; Layout.preferredWidth: 100 }

        Ui.TextArea { text: "Two\nlines"; Layout.preferredWidth: 100 }
        Ui.TextArea { placeholderText: "Empty"; enabled: false; Layout.preferredWidth: 100 }
        Ui.FancyTextArea { textArea.text: "Fancy text area"; Layout.preferredWidth: 100; Layout.preferredHeight: 40 }
        Ui.TextEdit { text: "Layer name"; Layout.preferredWidth: 100; Layout.preferredHeight: 24 }
        Ui.ListItem { text: "List item" }
        Ui.Text { text: "<b>Plain text</b>" }
        Ui.Label { text: "A label that wraps at words"; Layout.preferredWidth: 100 }
        Ui.Frame {
            padding: 6
            Caption { text: "Frame" }
        }
    }

    Ui.TabBar {
        x: 12
        y: 560
        width: 300
        Ui.TabButton { text: "Effects" }
        Ui.TabButton { text: "VSTs" }
        Ui.TabButton { text: "Off"; enabled: false }
    }

    Ui.SplitView {
        x: 330
        y: 560
        width: 200
        height: 60
        Rectangle { implicitWidth: 100; color: Theme.colors.gray_900 }
        Rectangle { implicitWidth: 99; color: Theme.colors.gray_900 }
    }

    Flickable {
        x: 550
        y: 560
        width: 100
        height: 60
        contentHeight: 200
        clip: true
        Rectangle { width: 90; height: 200; color: Theme.colors.gray_700 }
        Ui.ScrollBar.vertical: Ui.ScrollBar { policy: Ui.ScrollBar.AlwaysOn }
    }

    Ui.CornerRectangle {
        x: 670
        y: 560
        width: 80
        height: 60
        color: Theme.colors.orvo_indigo
        topLeftRadius: 12
        bottomRightRadius: 20
        border.width: 2
        border.color: Theme.colors.white
    }

    Component {
        id: galleryPage
        Ui.Label { text: "Page"; padding: 8 }
    }

    Ui.TabsView {
        x: 12
        y: 630
        width: 420
        height: 80
        model: [
            Ui.TabsView.TabItem { name: "General"; contentComponent: galleryPage },
            Ui.TabsView.TabItem { name: "Hidden"; enabled: false; contentComponent: galleryPage },
            Ui.TabsView.TabItem { name: "Audio"; contentComponent: galleryPage }
        ]
    }

    Rectangle {
        id: tipTarget

        x: 800
        y: 520
        width: 40
        height: 20
        color: Theme.colors.gray_600

        Ui.ToolTip {
            text: "Tooltip"
            delay: 0
            timeout: -1
            visible: true
        }
    }
}
