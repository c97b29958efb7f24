import QtQuick
import QtQuick.Controls

// The context menu of one output card.
// Least form: an empty menu for its output; the items come with the outputs
// pane.
Menu {
    id: root

    required property QtObject output

    margins: 0
}
