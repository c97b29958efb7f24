import QtQuick
import QtTest
import Orvo.SceneEditor.Keybindings

// Key presses become chord text: modifier names in the fixed order, then the
// key's text; excluded keys give nothing.
TestCase {
    id: testCase
    name: "KeybindingResolver"
    when: windowShown

    function init() {
        failOnWarning(/.?/)
    }

    function test_chord_of_a_key_press_data() {
        return [
            { tag: "Shift and 1", key: Qt.Key_Exclam, modifiers: Qt.ShiftModifier, text: "!", chord: "Shift+1" },
            { tag: "Shift and A", key: Qt.Key_A, modifiers: Qt.ShiftModifier, text: "A", chord: "Shift+A" },
            { tag: "Ctrl and G", key: Qt.Key_G, modifiers: Qt.ControlModifier, text: "\u0007", chord: "Command+G" },
            { tag: "Super and G", key: Qt.Key_G, modifiers: Qt.MetaModifier, text: "g", chord: "Control+G" },
            { tag: "all four, in order", key: Qt.Key_A,
              modifiers: Qt.MetaModifier | Qt.ControlModifier | Qt.AltModifier | Qt.ShiftModifier, text: "A",
              chord: "Shift+Option+Command+Control+A" },
            { tag: "Ctrl and comma without text", key: Qt.Key_Comma, modifiers: Qt.ControlModifier, text: "",
              chord: "Command+," },
            { tag: "Escape", key: Qt.Key_Escape, modifiers: Qt.NoModifier, text: "\u001b", chord: "Esc" },
            { tag: "Return", key: Qt.Key_Return, modifiers: Qt.NoModifier, text: "\r", chord: "ENTER" },
            { tag: "keypad Enter", key: Qt.Key_Enter, modifiers: Qt.KeypadModifier, text: "\r", chord: "ENTER" },
            { tag: "Space", key: Qt.Key_Space, modifiers: Qt.NoModifier, text: " ", chord: "SPACE" },
            { tag: "Delete", key: Qt.Key_Delete, modifiers: Qt.NoModifier, text: "\u007f", chord: "Delete" },
            { tag: "Backspace", key: Qt.Key_Backspace, modifiers: Qt.NoModifier, text: "\b", chord: "Backspace" },
            { tag: "up arrow", key: Qt.Key_Up, modifiers: Qt.NoModifier, text: "", chord: "\u2191" },
            { tag: "Shift and up arrow", key: Qt.Key_Up, modifiers: Qt.ShiftModifier, text: "",
              chord: "Shift+\u2191" },
            { tag: "F5", key: Qt.Key_F5, modifiers: Qt.NoModifier, text: "", chord: "F5" },
            { tag: "F12", key: Qt.Key_F12, modifiers: Qt.NoModifier, text: "", chord: "F12" },
            { tag: "Shift and question mark", key: Qt.Key_Question, modifiers: Qt.ShiftModifier, text: "?",
              chord: "Shift+/" },
            { tag: "Tab", key: Qt.Key_Tab, modifiers: Qt.NoModifier, text: "\t", chord: "" },
            { tag: "Shift and Tab", key: Qt.Key_Backtab, modifiers: Qt.ShiftModifier, text: "", chord: "" },
            { tag: "Caps Lock", key: Qt.Key_CapsLock, modifiers: Qt.NoModifier, text: "", chord: "" },
            // X11 reports a modifier as held only from the next event on.
            { tag: "Shift alone", key: Qt.Key_Shift, modifiers: Qt.NoModifier, text: "", chord: "Shift" },
            { tag: "Ctrl alone, reported held", key: Qt.Key_Control, modifiers: Qt.ControlModifier, text: "",
              chord: "Command" },
        ]
    }

    function test_chord_of_a_key_press(data) {
        compare(KeybindingResolver.pressEventKbEvaluation(data), data.chord)
    }

    function test_a_key_without_a_name_warns_and_leaves_a_lone_plus() {
        ignoreWarning("Cannot convert key press event to string. This key code should be explicitly excluded above.")
        compare(KeybindingResolver.pressEventKbEvaluation({ key: Qt.Key_Home, modifiers: Qt.ShiftModifier, text: "" }),
            "Shift+")
    }

    // Real key events of a window reach the resolver the same way.
    Item {
        id: receiver
        property string chord: "none"
        focus: true
        Keys.onPressed: event => { receiver.chord = KeybindingResolver.pressEventKbEvaluation(event) }
    }

    function test_a_real_key_event() {
        receiver.forceActiveFocus()
        keyClick(Qt.Key_G, Qt.ControlModifier | Qt.ShiftModifier)
        compare(receiver.chord, "Shift+Command+G")
        keyClick(Qt.Key_Right, Qt.ShiftModifier)
        compare(receiver.chord, "Shift+\u2192")
    }
}
