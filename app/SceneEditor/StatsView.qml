import QtQuick
import Orvo.Theme
import Orvo.UICore as Ui

// The live statistics row of the top bar: disk space, CPU, memory, frame
// rate, stream and recording durations.
// For now the two durations' labels only; it measures nothing.
Item {
    id: root

    objectName: "statsView"
    implicitWidth: row.implicitWidth
    implicitHeight: 44

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16

        Ui.Text {
            text: qsTr("Stream 00:00:00")
            color: Theme.colors.gray_400
        }
        Ui.Text {
            text: qsTr("Recording 00:00:00")
            color: Theme.colors.gray_400
        }
    }
}
