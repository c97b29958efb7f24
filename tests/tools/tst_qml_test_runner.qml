import QtQuick
import QtTest

// The runner reaches the framework's own QML modules under qrc:/, as the
// application does.
TestCase {
    id: root

    name: "QmlTestRunner"

    function init() {
        failOnWarning(/.?/)
    }

    function test_frameworkRootWindowLoads() {
        const component = Qt.createComponent("qrc:/Orvo/Shell/Main.qml")
        compare(component.status, Component.Ready, component.errorString())
        const window = component.createObject(null, { visible: false })
        verify(window !== null)
        compare(window.title, "Orvo Studio")
        window.destroy()
    }
}
