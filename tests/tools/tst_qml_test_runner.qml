import QtQuick
import QtTest
import OrvoTestSupport

// The runner reaches the framework's own QML modules under qrc:/, as the
// application does, and offers the test-only support module.
TestCase {
    id: root

    name: "QmlTestRunner"

    QtObject {
        id: session
        function setPlatformWindowFlags(window) {}
    }

    function init() {
        failOnWarning(/.?/)
    }

    function test_frameworkRootWindowLoads() {
        const component = Qt.createComponent("qrc:/Orvo/Shell/Main.qml")
        compare(component.status, Component.Ready, component.errorString())
        const window = component.createObject(null, { session: session })
        verify(window !== null)
        compare(window.title, "Orvo Studio")
        window.destroy()
    }

    function test_supportModuleMakesModelObjects() {
        const outputs = TestSupport.createOutputsControllerForTesting()
        verify(outputs)
        compare(outputs.isStreaming, false)
        verify(TestSupport.createVirtualCameraForTesting())
    }

    function test_supportModuleDrivesTheApplicationState() {
        const spy = Qt.createQmlObject("import QtTest; SignalSpy { signalName: \"stateChanged\" }", root)
        spy.target = Qt.application
        TestSupport.setApplicationState(Qt.ApplicationInactive)
        compare(Qt.application.state, Qt.ApplicationInactive)
        TestSupport.setApplicationState(Qt.ApplicationActive)
        compare(Qt.application.state, Qt.ApplicationActive)
        verify(spy.count >= 1)
    }
}
