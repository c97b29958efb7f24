import QtQuick
import QtQuick.Controls

// The context menu of a layer; its items trigger the layer commands by
// identifier.
// Least form: an empty menu with open() and closed; its items come with the
// scene viewport.
Menu {
    id: root

    margins: 0
}
