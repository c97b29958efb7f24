pragma Singleton
import QtQml

// Turns a key press into chord text, the one form in which shortcuts are
// declared, stored, shown and compared: modifier names in the order Shift,
// Option, Command, Control, then the key's text, joined by "+" ("Shift+1",
// "Command+G", "ENTER", "Shift+" and the up arrow). Ctrl is named "Command",
// Alt "Option" and Super "Control", so stored chords read the same on every
// platform but Windows, which says "Alt" and "Ctrl" and has no Meta name.
// Caps Lock, Num Lock, Scroll Lock, Tab and Backtab give an empty chord.
QtObject {
    id: root

    readonly property var excludedKeys: [Qt.Key_CapsLock, Qt.Key_NumLock, Qt.Key_ScrollLock, Qt.Key_Tab,
        Qt.Key_Backtab]
    readonly property bool _windows: Qt.platform.os === "windows"
    // A shifted symbol names the key that produces it; a key event carries
    // the symbol, not the key.
    readonly property var _unshifted: ({
        "!": "1", "@": "2", "#": "3", "$": "4", "%": "5", "^": "6", "&": "7", "*": "8", "(": "9", ")": "0",
        "_": "-", "+": "=", "{": "[", "}": "]", "|": "\\", ":": ";", "\"": "'", "<": ",", ">": ".", "?": "/",
        "~": "`"
    })

    function isModifierKey(event) {
        return [Qt.Key_Shift, Qt.Key_Control, Qt.Key_Meta, Qt.Key_Alt].includes(event.key)
    }

    function isArrowKey(event) {
        return [Qt.Key_Up, Qt.Key_Down, Qt.Key_Right, Qt.Key_Left].includes(event.key)
    }

    function isFnKey(event) {
        return event.key >= Qt.Key_F1 && event.key <= Qt.Key_F12
    }

    // The modifier names of the event; a modifier key pressed alone counts
    // as held, which X11 reports only from the next event on.
    function keyModifiersToStringList(event) {
        let modifiers = event.modifiers
        switch (event.key) {
        case Qt.Key_Shift: modifiers |= Qt.ShiftModifier; break
        case Qt.Key_Alt: modifiers |= Qt.AltModifier; break
        case Qt.Key_Control: modifiers |= Qt.ControlModifier; break
        case Qt.Key_Meta: modifiers |= Qt.MetaModifier; break
        }
        const names = []
        if (modifiers & Qt.ShiftModifier)
            names.push("Shift")
        if (modifiers & Qt.AltModifier)
            names.push(root._windows ? "Alt" : "Option")
        if (modifiers & Qt.ControlModifier)
            names.push(root._windows ? "Ctrl" : "Command")
        if ((modifiers & Qt.MetaModifier) && !root._windows)
            names.push("Control")
        return names
    }

    function handleShiftModifiedKeysText(event) {
        const character = String.fromCharCode(event.key)
        return root._unshifted[character] ?? character
    }

    function keysWithUnknownTextValue(event) {
        switch (event.key) {
        case Qt.Key_Up: return "\u2191"
        case Qt.Key_Down: return "\u2193"
        case Qt.Key_Right: return "\u2192"
        case Qt.Key_Left: return "\u2190"
        }
        if (root.isFnKey(event))
            return "F" + (event.key - Qt.Key_F1 + 1)
        console.warn("Cannot convert key press event to string. This key code should be explicitly excluded above.")
        return ""
    }

    function keyToText(event) {
        switch (event.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter: return "ENTER"
        case Qt.Key_Space: return "SPACE"
        case Qt.Key_Backspace: return "Backspace"
        case Qt.Key_Delete: return "Delete"
        case Qt.Key_Escape: return "Esc"
        }
        // X11 leaves the text of some Ctrl chords empty (Ctrl+,): a printable
        // key code still names its key.
        const printable = event.key > 0x20 && event.key < 0x7f
        if ((event.text !== undefined && event.text !== "") || printable)
            return root.handleShiftModifiedKeysText(event)
        return root.keysWithUnknownTextValue(event)
    }

    function pressEventKbEvaluation(event) {
        if (root.excludedKeys.includes(event.key))
            return ""
        const parts = root.keyModifiersToStringList(event)
        if (!root.isModifierKey(event))
            parts.push(root.keyToText(event))
        return parts.join("+")
    }
}
