import QtQuick
import QtQuick.Controls.Basic as Basic
import Orvo.Theme
import Orvo.UICore as Ui

// The styled drop-down choice. Keeps the base control's model handling and
// keys; adds the driven look, two popup widths, hover scrolling of a popup
// taller than its window, an Escape rule and, when editable, a click that
// opens the list apart from a double-click that starts typing, with a
// case-insensitive match of the typed text on accept.
// Row texts come from outside (device and scene names): plain text unless an
// entry's own text-format field says otherwise.
Basic.ComboBox {
    id: root

    enum PopupWidthBehavior {
        ComboBoxWidth,
        ContentMaxWidth
    }

    property int textFormat: Text.PlainText
    property real maximumPopupContentWidth: -1
    property int popupWidthBehavior: ComboBox.ComboBoxWidth
    property string textFormatRole: "textFormat"
    readonly property bool isEditing: root.editable && !!root.contentItem && root.contentItem.activeFocus
    property bool driven: false
    property string accessibleDescription: ""
    property bool isEdit: false
    property Component stillText: Ui.ComboBoxStillText {
        comboBox: root
        color: root.driven ? Theme.colors.orvo_mustard : Theme.themeColors.comboBox.text
        textFormat: root.textFormat
        clip: root.textFormat === Text.RichText
    }
    readonly property Component editableText: TextInput {
        leftPadding: 8
        clip: true
        text: root.displayText
        color: Theme.themeColors.comboBox.text
        verticalAlignment: Text.AlignVCenter
        font: Theme.interRegular
        selectionColor: Theme.themeColors.textSelection
        opacity: root.driven || root.enabled ? 1 : Theme.disabledOpacity
        onActiveFocusChanged: {
            if (!activeFocus)
                root.isEdit = !root.isEdit
        }
        onEditingFinished: {
            root.accepted()
            focus = false
        }
    }

    readonly property int _minWidth: 80
    property bool _isEscapeWasPressed: false
    readonly property real _scrollSpeed: 5
    readonly property real _scrollAreaHeight: 30
    readonly property real _extraWidthPadding: 50

    // A row's text: the `textRole` field, else the entry itself.
    function _entryText(entry) {
        if (entry === undefined || entry === null)
            return undefined
        return root.textRole !== "" ? entry[root.textRole] : entry
    }

    function _popupWidth() {
        if (root.popupWidthBehavior !== ComboBox.ContentMaxWidth)
            return root.width
        const cap = root.maximumPopupContentWidth > -1 ? root.maximumPopupContentWidth
                                                        : (root.Window.window ? root.Window.window.width : root.width)
        let widest = 0
        for (let i = 0; i < root.delegateModel.count; ++i) {
            const text = root._entryText(comboPopup.modelAt(i))
            if (text !== undefined)
                widest = Math.max(widest, fontMetrics.boundingRect(String(text)).width)
        }
        return Math.min(cap, Math.max(widest + root._extraWidthPadding, root.width))
    }

    function _swapContentItem() {
        const previous = root.contentItem
        if (root.isEdit && root.editable) {
            root.contentItem = root.editableText.createObject(root)
            root.editText = root.currentText
        } else {
            root.contentItem = root.stillText.createObject(root)
        }
        if (previous)
            previous.destroy()
    }

    function _acceptTypedText() {
        if (root._isEscapeWasPressed) {
            root._isEscapeWasPressed = false
            return
        }
        const typed = String(root.editText).toLowerCase()
        if (typed === String(root.currentText).toLowerCase() || !Array.isArray(root.model))
            return
        const index = root.model.findIndex(entry => {
            const text = root._entryText(entry)
            return text !== undefined && String(text).toLowerCase() === typed
        })
        if (index >= 0)
            root.currentIndex = index
    }

    objectName: "comboBox"
    implicitContentWidthPolicy: ComboBox.ContentItemImplicitWidth
    spacing: 20
    font: Theme.interRegular
    contentItem: null

    Accessible.role: Accessible.ComboBox
    Accessible.description: root.accessibleDescription
    Accessible.editable: root.enabled && !root.driven

    Component.onCompleted: root._swapContentItem()
    onIsEditChanged: root._swapContentItem()
    onAccepted: root._acceptTypedText()

    Keys.priority: Keys.BeforeItem
    Keys.onPressed: event => {
        if (event.key !== Qt.Key_Escape)
            return
        root._isEscapeWasPressed = true
        if (!comboPopup.visible) {
            if (root.isEditing)
                root.contentItem.focus = false
            else
                root.focus = false
        }
        event.accepted = true
        comboPopup.close()
    }
    Keys.onShortcutOverride: event => {
        if (event.key === Qt.Key_Escape
                && (comboPopup.visible || root.activeFocus || (root.contentItem && root.contentItem.activeFocus)))
            event.accepted = true
    }

    FontMetrics {
        id: fontMetrics

        font: root.font
    }

    // Editable boxes only: a click opens or closes the list 200 ms later, a
    // double-click starts typing instead. The content item lies above, so
    // presses on the edit field stay the field's.
    MouseArea {
        anchors.fill: parent
        enabled: root.editable
        onClicked: editBounceTimer.restart()
        onDoubleClicked: {
            editBounceTimer.stop()
            root.isEdit = !root.isEdit
            if (root.isEdit) {
                comboPopup.close()
                root.contentItem.forceActiveFocus()
            }
        }
    }

    Timer {
        id: editBounceTimer

        interval: 200
        onTriggered: {
            if (!root.isEdit && !comboPopup.visible) {
                comboPopup.open()
                root.forceActiveFocus()
            } else {
                comboPopup.close()
            }
        }
    }

    indicator: Ui.IconImage {
        sourceSize: Qt.size(16, 16)
        source: comboPopup.visible ? Theme.imageIcons.chevronUpIcon : Theme.imageIcons.chevronDownIcon
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        opacity: root.driven || root.enabled ? 1 : Theme.disabledOpacity
    }

    background: Rectangle {
        implicitWidth: root.contentItem && root.contentItem.visible ? root.contentItem.implicitWidth
            : root.indicator && root.indicator.visible ? root.indicator.implicitWidth + 2 * 8 : 0
        implicitHeight: 28
        radius: 5
        border.width: 1
        color: root.driven ? Theme.colors.orvo_dijon_mustard
            : root.activeFocus ? Theme.themeColors.comboBox.openedBackground : Theme.themeColors.comboBox.closedBackground
        border.color: root.driven ? Theme.colors.orvo_mustard
            : root.activeFocus ? Theme.themeColors.comboBox.openedBorder
            : root.enabled && root.hovered ? Theme.themeColors.comboBox.closedHoveredBorder
            : Theme.themeColors.comboBox.closedBorder

        Behavior on border.color {
            ColorAnimation { duration: 80; easing.type: Easing.InOutSine }
        }
    }

    delegate: Basic.MenuItem {
        id: row

        required property int index
        readonly property var _entry: comboPopup.modelAt(row.index)
        readonly property bool _narrow: row.width < root._minWidth
        readonly property bool _showCheck: row.index === root.currentIndex && !row._narrow

        width: ListView.view ? ListView.view.width : implicitWidth
        height: 28
        leftPadding: row._narrow ? 2 : row._showCheck ? 25 - (12 + 8) : 25
        rightPadding: 0
        enabled: row._entry && row._entry.enabled !== undefined ? !!row._entry.enabled : true
        highlighted: root.highlightedIndex === row.index
        background: Item {}

        contentItem: Row {
            spacing: 8
            opacity: row.enabled ? 1 : Theme.disabledOpacity

            Ui.IconImage {
                anchors.verticalCenter: parent.verticalCenter
                source: Theme.imageIcons.checkmarkIcon
                visible: row._showCheck
            }

            Ui.Text {
                objectName: "comboRowText"
                text: root._entryText(row._entry) ?? ""
                leftPadding: 2
                rightPadding: 6
                font: root.font
                color: Theme.themeColors.comboBox.text
                height: 28
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                textFormat: row._entry && row._entry[root.textFormatRole] !== undefined
                    ? row._entry[root.textFormatRole] : Text.PlainText
                width: root.contentItem && root.contentItem.width < root._minWidth
                    ? comboPopup.width - 8 : comboPopup.width - 36
            }
        }
    }

    popup: Ui.Popup {
        id: comboPopup

        function modelAt(index) {
            const model = root.model
            if (model && typeof model.get === "function")
                return model.get(index)
            return model ? model[index] : undefined
        }

        x: 0
        y: root.height + 4
        padding: 1
        margins: 0

        onAboutToShow: comboPopup.width = root._popupWidth()
        onOpened: {
            if (list.contentHeight <= list.height || list.currentIndex <= 0 || list.currentIndex >= list.count - 1)
                return
            const current = list.itemAtIndex(list.currentIndex)
            const top = current ? current.y : 0
            if (list.contentHeight - top > list.height)
                list.contentY -= root._scrollAreaHeight
            else
                list.contentY += root._scrollAreaHeight
        }

        background: Rectangle {
            border.width: 1
            radius: 5
            color: root.enabled && comboPopup.visible ? Theme.themeColors.comboBox.openedPopupBG
                                                      : Theme.themeColors.comboBox.closedBackground
            border.color: root.enabled && comboPopup.visible ? Theme.themeColors.comboBox.openedPopupBorder
                                                             : Theme.themeColors.comboBox.closedBorder
        }

        contentItem: Item {
            implicitHeight: list.implicitHeight
            implicitWidth: list.implicitWidth

            ListView {
                id: list

                objectName: "comboList"
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                anchors.topMargin: 5
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                implicitHeight: list.contentHeight + 8
                implicitWidth: list.contentWidth - 16
                model: comboPopup.visible ? root.delegateModel : null
                currentIndex: root.highlightedIndex
                highlightMoveDuration: 10
                highlight: Rectangle {
                    color: Theme.themeColors.comboBox.highlight
                    radius: 5
                }
                Basic.ScrollIndicator.vertical: Basic.ScrollIndicator {}
            }

            Ui.ComboBoxOverflowStrip {
                objectName: "comboTopStrip"
                view: list
                animated: comboPopup.opened
                anchors.top: list.top
                iconSource: Theme.imageIcons.chevronUpIcon
                shown: !list.atYBeginning
                onEntered: scroller.scrollTo(0, list.contentY * root._scrollSpeed)
                onExited: scroller.stop()
            }

            Ui.ComboBoxOverflowStrip {
                objectName: "comboBottomStrip"
                view: list
                animated: comboPopup.opened
                anchors.bottom: list.bottom
                iconSource: Theme.imageIcons.chevronDownIcon
                shown: !list.atYEnd
                onEntered: {
                    const end = list.contentHeight * (1 - list.visibleArea.heightRatio)
                    const hidden = list.contentHeight - (list.contentY + list.visibleArea.heightRatio * list.contentHeight)
                    scroller.scrollTo(end, hidden * root._scrollSpeed)
                }
                onExited: scroller.stop()
            }

            NumberAnimation {
                id: scroller

                function scrollTo(target, duration) {
                    scroller.stop()
                    scroller.to = target
                    scroller.duration = Math.max(0, duration)
                    scroller.start()
                }

                target: list
                property: "contentY"
                easing.type: Easing.Linear
            }
        }
    }
}
