import QtQuick
import QtQuick.Controls

// The full-window onboarding questionnaire of a new user.
// For now a welcome and the button that completes onboarding: it asks no
// questions, connects no platform and creates no outputs yet.
Rectangle {
    id: root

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
            text: qsTr("Welcome to Orvo Studio")
            font.pixelSize: 28
            color: "white"
        }
        Button {
            objectName: "getStartedButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Get started  →"
            onClicked: OnboardingState.complete()
        }
    }
}
