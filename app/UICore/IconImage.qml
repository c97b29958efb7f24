import QtQuick

// An untinted icon picture, 12 x 12 unless the caller sets another source
// size; shows nothing while its source is empty.
Image {
    sourceSize: Qt.size(12, 12)
}
