import QtQuick
import QtQuick.Templates as T
import Orvo.Theme
import Orvo.UICore as Ui

// A name shown as an elidable label that turns into a one-line editor when
// its user calls `startEdit()`. When the editor loses focus it proposes the
// cleaned text (trimmed, line breaks removed) through `valueProposed`, unless
// the edit was cancelled (Escape or `cancelEdit()`) or the cleaned text is
// blank or equal to `text`: those propose nothing and show `text` again.
// Enter also emits `acceptedWithEnterKey` after the proposal. Arrow keys never
// reach enclosing items during an edit.
T.Control {
    id: root

    property string text: ""
    property color color: Theme.colors.gray_100
    readonly property bool isEditingText: nameEdit.focus
    readonly property bool hasActiveFocus: nameEdit.activeFocus
    property int wrapMode: Text.NoWrap
    property bool readOnly: true
    property int verticalAlignment: Text.AlignVCenter
    property int horizontalAlignment: Text.AlignLeft
    property color selectionColor: Theme.themeColors.textSelection
    property int elide: Text.ElideRight
    readonly property alias _textInput: nameEdit

    signal valueProposed(string value)
    signal startEdit()
    signal acceptedWithEnterKey()
    signal cancelEdit()

    // The proposal for an edit's text, or null when it proposes nothing.
    function _proposal(edited) {
        const cleaned = edited.trim().replace(/[\r\n]/g, "")
        return cleaned === "" || cleaned === root.text ? null : cleaned
    }

    leftPadding: 6
    rightPadding: 6
    topPadding: 0
    bottomPadding: 0
    font: Theme.interRegular
    implicitWidth: Math.max(root.implicitBackgroundWidth + root.leftInset + root.rightInset,
                            root.implicitContentWidth + root.leftPadding + root.rightPadding)
    implicitHeight: Math.max(root.implicitBackgroundHeight + root.topInset + root.bottomInset,
                             root.implicitContentHeight + root.topPadding + root.bottomPadding)

    onStartEdit: {
        root.readOnly = false
        nameEdit.forceActiveFocus()
        nameEdit.selectAll()
    }
    onCancelEdit: {
        nameEdit.isEscapePressed = true
        nameEdit.deselect()
        nameEdit.text = Qt.binding(() => root.text)
        root.readOnly = true
        nameEdit.focus = false
    }

    contentItem: Item {
        id: _contentItem

        readonly property Item currentTextItem: fakeText.visible ? fakeText : nameEdit

        implicitWidth: _contentItem.currentTextItem.implicitWidth
        implicitHeight: _contentItem.currentTextItem.implicitHeight

        Ui.Text {
            id: fakeText

            anchors.fill: parent
            font: root.font
            text: root.text
            verticalAlignment: root.verticalAlignment
            horizontalAlignment: root.horizontalAlignment
            color: root.color
            elide: root.elide
            wrapMode: root.wrapMode
            visible: !nameEdit.focus
        }

        TextInput {
            id: nameEdit

            property bool isEscapePressed: false

            anchors.fill: parent
            font: root.font
            verticalAlignment: root.verticalAlignment
            horizontalAlignment: root.horizontalAlignment
            color: root.color
            wrapMode: root.wrapMode
            text: root.text
            readOnly: root.readOnly
            enabled: !root.readOnly
            clip: true
            autoScroll: true
            selectionColor: root.selectionColor
            selectedTextColor: nameEdit.color
            visible: nameEdit.focus

            onAccepted: nameEdit.focus = false
            onWidthChanged: nameEdit.ensureVisible(0)
            onIsEscapePressedChanged: console.debug("onIsEscapePressedChanged", nameEdit.isEscapePressed)
            onActiveFocusChanged: {
                if (nameEdit.activeFocus)
                    return
                nameEdit.deselect()
                root.readOnly = true
                nameEdit.focus = false
                const proposal = nameEdit.isEscapePressed ? null : root._proposal(nameEdit.text)
                nameEdit.text = Qt.binding(() => root.text)
                nameEdit.isEscapePressed = false
                if (proposal !== null)
                    root.valueProposed(proposal)
            }

            Keys.priority: Keys.AfterItem
            Keys.onPressed: event => {
                switch (event.key) {
                case Qt.Key_Escape:
                    nameEdit.isEscapePressed = true
                    nameEdit.deselect()
                    nameEdit.focus = false
                    event.accepted = true
                    break
                case Qt.Key_Up:
                case Qt.Key_Down:
                case Qt.Key_Left:
                case Qt.Key_Right:
                    console.debug("Note: TextInput is an arrow key event from propagating to the parent.")
                    event.accepted = true
                    break
                case Qt.Key_Return:
                case Qt.Key_Enter:
                    console.debug("Note: TextInput is blocking the Enter key event from propagating to the parent.")
                    event.accepted = true
                    root.acceptedWithEnterKey()
                    break
                }
            }
            Keys.onShortcutOverride: event => {
                if (event.key === Qt.Key_Escape && nameEdit.activeFocus)
                    event.accepted = true
            }
        }
    }
}
