import QtQuick
import QtTest
import Orvo.Theme
import Orvo.UICore as Ui

// Menu sizes, entry paddings, clearing and what a triggered entry records.
Item {
    id: scene

    width: 600
    height: 400

    ListView {
        id: list

        x: 400
        y: 0
        width: 150
        height: 100
        model: 50
        delegate: Rectangle { width: 150; height: 20; color: index % 2 ? "gray" : "black" }
    }

    Rectangle {
        id: button

        property int presses: 0

        x: 400
        y: 300
        width: 80
        height: 40

        MouseArea {
            anchors.fill: parent
            onPressed: button.presses++
        }
    }

    Component {
        id: menuComponent
        Ui.Menu { popupType: Ui.PopupBase.Item }
    }

    Component {
        id: itemComponent
        Ui.MenuItem {}
    }

    Component {
        id: separatorComponent
        Ui.MenuSeparator {}
    }

    Component {
        id: wideComponent
        Item { implicitWidth: 500; implicitHeight: 20 }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    Connections {
        id: recorder

        property var names: []

        target: Ui.Interactions

        function onRecordMenuAction(actionName) {
            recorder.names = recorder.names.concat([actionName])
        }
    }

    TestCase {
        id: root

        name: "Menu"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function _menuWith(entries) {
            const menu = createTemporaryObject(menuComponent, scene)
            for (const entry of entries)
                menu.addItem(entry.component.createObject(null, entry.properties || {}))
            return menu
        }

        function test_widthIsTheWidestEntryPlusPaddingWithinBounds_data() {
            return [
                { tag: "empty", entries: [], width: 150, height: 16 },
                { tag: "separators only", entries: [{ component: separatorComponent }], width: 150 },
                { tag: "too wide", entries: [{ component: wideComponent }], width: 400 },
            ]
        }

        function test_widthIsTheWidestEntryPlusPaddingWithinBounds(data) {
            const menu = root._menuWith(data.entries)
            compare(menu.width, data.width)
            if (data.height !== undefined)
                compare(menu.implicitHeight, data.height)
        }

        function test_widthFollowsAnEntryBetweenTheBounds() {
            const menu = root._menuWith([{ component: itemComponent, properties: { text: "Rename layer and keep going" } }])
            const entry = menu.itemAt(0)
            verify(entry.implicitWidth + 16 > 150 && entry.implicitWidth + 16 < 400, entry.implicitWidth)
            compare(menu.width, entry.implicitWidth + 16)
        }

        function test_clearEmptiesTheMenu() {
            const menu = root._menuWith([{ component: itemComponent, properties: { text: "A much longer entry text here" } },
                                         { component: separatorComponent }])
            compare(menu.count, 2)
            menu.clear()
            compare(menu.count, 0)
            compare(menu.width, menu.minimumWidth)
            menu.clear()
            compare(menu.count, 0)
        }

        function test_entryPaddings_data() {
            return [
                { tag: "plain", properties: { text: "Plain" }, leading: 0, trailing: 0 },
                { tag: "icon", properties: { text: "Icon", "icon.source": Theme.imageIcons.plusIcon }, leading: 20, trailing: 0 },
                { tag: "unchecked", properties: { text: "Check", checkable: true }, leading: 20, trailing: 0,
                  indicator: Theme.imageIcons.emptyIcon },
                { tag: "checked", properties: { text: "Check", checkable: true, checked: true }, leading: 20, trailing: 0,
                  indicator: Theme.imageIcons.checkmarkIcon },
            ]
        }

        function test_entryPaddings(data) {
            const item = createTemporaryObject(itemComponent, scene, data.properties)
            const label = findChild(item, "menuItemLabel")
            compare(label.leftPadding, data.leading)
            compare(label.rightPadding, data.trailing)
            compare(item.leftPadding, 8)
            if (data.indicator)
                compare(String(item.indicator.source), data.indicator)
        }

        // Texts of rows can name devices, scenes and layers: only the stable
        // id is recorded.
        function test_triggerRecordsTheStableIdOnly() {
            recorder.names = []
            const named = createTemporaryObject(itemComponent, scene, { text: "Logitech C920", actionId: "selectCamera" })
            named.triggered()
            compare(recorder.names, ["selectCamera"])
            const anonymous = createTemporaryObject(itemComponent, scene, { text: "My Scene" })
            anonymous.triggered()
            compare(recorder.names, ["selectCamera"])
        }

        function test_disabledEntryIsHalfOpaqueAndCannotBeTriggered() {
            const menu = root._menuWith([{ component: itemComponent, properties: { text: "Off", enabled: false, actionId: "off" } }])
            recorder.names = []
            menu.open()
            tryCompare(menu, "opened", true)
            const entry = menu.itemAt(0)
            compare(entry.opacity, Theme.disabledOpacity)
            mouseClick(entry)
            compare(recorder.names, [])
            menu.close()
        }

        function test_outsideWheelIsSwallowedAndAPressPassesThrough() {
            const menu = root._menuWith([{ component: itemComponent, properties: { text: "Entry" } }])
            menu.open()
            tryCompare(menu, "opened", true)
            mouseWheel(list, 50, 50, 0, -240)
            compare(list.contentY, 0)
            button.presses = 0
            mouseClick(button)
            compare(button.presses, 1)
            tryCompare(menu, "visible", false)
        }
    }
}
