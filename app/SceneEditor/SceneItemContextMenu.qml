import QtQuick
import QtQuick.Controls

// The context menu of a layer; its items trigger the layer commands by
// identifier.
// For now an empty menu with open() and closed: it has no items yet.
Menu {
    id: root

    margins: 0
}
