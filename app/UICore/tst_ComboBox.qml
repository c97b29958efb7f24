import QtQuick
import QtTest
import Orvo.Theme
import Orvo.UICore as Ui

// The combo box's popup widths, rows, Escape rule and typed matches, and the
// list item.
Item {
    id: scene

    width: 600
    height: 400

    Component {
        id: comboComponent
        Ui.ComboBox {
            x: 20
            y: 20
            width: 100
        }
    }

    Component {
        id: bareComboComponent
        Ui.ComboBox {}
    }

    Component {
        id: listItemComponent
        Ui.ListItem { x: 300; y: 20; text: "Row" }
    }

    FontMetrics {
        id: metrics

        font: Theme.interRegular
    }

    TestCase {
        id: root

        name: "ComboBox"
        when: windowShown

        readonly property string longEntry: "A rather long entry for measuring the popup width"

        function init() {
            failOnWarning(/.?/)
        }

        function _open(box) {
            box.popup.open()
            tryCompare(box.popup, "opened", true)
        }

        function test_popupWidths_data() {
            const widest = metrics.boundingRect(root.longEntry).width
            return [
                { tag: "box width", behavior: Ui.ComboBox.ComboBoxWidth, cap: -1, expected: 100 },
                { tag: "widest entry", behavior: Ui.ComboBox.ContentMaxWidth, cap: -1, expected: widest + 50 },
                { tag: "capped", behavior: Ui.ComboBox.ContentMaxWidth, cap: 200, expected: 200 },
                { tag: "cap below the box", behavior: Ui.ComboBox.ContentMaxWidth, cap: 60, expected: 60 },
            ]
        }

        function test_popupWidths(data) {
            const box = createTemporaryObject(comboComponent, scene, {
                model: ["One", root.longEntry], popupWidthBehavior: data.behavior, maximumPopupContentWidth: data.cap })
            verify(data.expected < 600)
            root._open(box)
            fuzzyCompare(box.popup.width, data.expected, 0.5)
        }

        function test_rowsShowRolesAsPlainTextAndDisableEntries() {
            const box = createTemporaryObject(comboComponent, scene, {
                width: 200, textRole: "text",
                model: [{ text: "<b>Cam</b>" }, { text: "Off", enabled: false }, { text: "<i>Rich</i>", textFormat: Text.RichText }] })
            compare(box.displayText, "<b>Cam</b>")
            compare(box.contentItem.textFormat, Text.PlainText)
            root._open(box)
            const list = findChild(box.popup.contentItem, "comboList")
            tryVerify(() => list.itemAtIndex(2) !== null)
            compare(list.itemAtIndex(0).enabled, true)
            compare(list.itemAtIndex(1).enabled, false)
            compare(findChild(list.itemAtIndex(0), "comboRowText").textFormat, Text.PlainText)
            compare(findChild(list.itemAtIndex(2), "comboRowText").textFormat, Text.RichText)
            compare(list.itemAtIndex(0).leftPadding, 5)
            compare(list.itemAtIndex(1).leftPadding, 25)
        }

        function test_emptyDisplayTextSizesTheBoxToItsIndicator() {
            const box = createTemporaryObject(bareComboComponent, scene, { model: [] })
            compare(box.implicitHeight, 28)
            compare(box.implicitWidth, 44)
        }

        function test_escapeClosesThePopupAndThenDropsFocus() {
            const box = createTemporaryObject(comboComponent, scene, { model: ["a", "b"] })
            box.forceActiveFocus()
            root._open(box)
            keyClick(Qt.Key_Escape)
            tryCompare(box.popup, "visible", false)
            verify(box.activeFocus)
            keyClick(Qt.Key_Escape)
            verify(!box.activeFocus)
        }

        function test_typedTextMatchesWithoutCaseAndEscapeSkipsOneMatch() {
            const box = createTemporaryObject(comboComponent, scene, { model: ["Courier", "Arial"], editable: true, width: 200 })
            mouseDoubleClickSequence(box, 180, 14)
            tryVerify(() => box.isEditing)
            box.editText = "arial"
            box.accepted()
            compare(box.currentIndex, 1)
            box._isEscapeWasPressed = true
            box.editText = "courier"
            box.accepted()
            compare(box.currentIndex, 1)
            compare(box._isEscapeWasPressed, false)
        }

        function test_drivenLooksMustardAndIsNotEditable() {
            const box = createTemporaryObject(comboComponent, scene, { model: ["x"], driven: true, enabled: false })
            compare(box.background.color, Theme.colors.orvo_dijon_mustard)
            compare(box.indicator.opacity, 1)
            verify(!box.Accessible.editable)
        }

        function test_listItemFocusAndHover() {
            const item = createTemporaryObject(listItemComponent, scene)
            compare(item.width, 80)
            compare(item.height, 40)
            compare(item.background.border.width, 0)
            mouseClick(item)
            verify(item.activeFocus)
            compare(item.background.border.width, 1)
            mouseMove(item, 10, 10)
            mouseMove(item, 12, 12)
            tryCompare(item.background, "color", Theme.themeColors.listItem.hoverBackground)
            compare(item.background.color, Theme.themeColors.listItem.hoverBackground)
        }

        // Thirty rows do not fit the 400-px window: the popup is shortened
        // and the strip over its lower edge shows until the list has
        // scrolled to its end.
        function test_shortenedPopupShowsItsOverflowStrips() {
            const rows = Array.from({ length: 30 }, (_, i) => "Row " + i)
            const box = createTemporaryObject(comboComponent, scene, { model: rows, y: 10 })
            root._open(box)
            verify(box.popup.y + box.popup.height <= scene.height)
            const top = findChild(box.popup.contentItem, "comboTopStrip")
            const bottom = findChild(box.popup.contentItem, "comboBottomStrip")
            verify(bottom.visible)
            compare(bottom.opacity, 1)
            compare(top.opacity, 0)
            const list = findChild(box.popup.contentItem, "comboList")
            // Hovering the lower strip scrolls the list to its end.
            mouseMove(bottom, 20, 10)
            mouseMove(bottom, 22, 12)
            tryVerify(() => list.atYEnd, 5000)
            tryCompare(bottom, "opacity", 0)
            tryCompare(top, "opacity", 1)
        }
    }
}
