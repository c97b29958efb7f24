import QtQuick
import QtQuick.Controls

// The context menu of one output card.
// For now an empty menu for its output: it has no items yet.
Menu {
    id: root

    required property QtObject output

    margins: 0
}
