import QtQuick
import QtQuick.Controls

// The full-window sign-in screen.
// For now a notice and the way to skip signing in: there is no way to sign in
// here yet.
Rectangle {
    id: root

    property bool isReturningFromLogout: false

    signal skipLogin()

    color: "#111114"

    // Takes every press, of any button, so nothing under the overlay is
    // operated.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Column {
        anchors.centerIn: parent
        spacing: 16

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.isReturningFromLogout ? qsTr("You have been signed out") : qsTr("Sign in to Orvo Studio")
            font.pixelSize: 28
            color: "white"
        }
        Button {
            objectName: "skipLoginButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Skip for now")
            onClicked: root.skipLogin()
        }
    }
}
