import QtQuick
import QtTest
import Orvo
import Orvo.Backend
import Orvo.SceneEditor

// The modules as application documents import them: without versions, and
// all under the one qualifier.
TestCase {
    id: root

    name: "QmlRegistration"

    function test_singletonsAreOneObjectUnderAnyQualifier() {
        const other = Qt.createQmlObject(
            "import QtQml; import Orvo as Orvo; import Orvo.SceneEditor as Orvo;"
            + " QtObject { property QtObject app: Orvo.App; property QtObject manager: Orvo.SceneManager }",
            root)
        compare(other.app, App)
        compare(other.manager, SceneManager)
        other.destroy()
    }

    function test_uncreatableTypesGiveTheirReasons_data() {
        return [
            { tag: "Effect", qml: "import Orvo; Effect {}", reason: "Created through factory" },
            { tag: "Object", qml: "import Orvo; Object {}", reason: "Type cannot be created in QML." },
        ]
    }

    function test_uncreatableTypesGiveTheirReasons(data) {
        let message = ""
        try {
            Qt.createQmlObject(data.qml, root)
        } catch (error) {
            message = error.qmlErrors.map(e => e.message).join("\n")
        }
        verify(message.indexOf(data.reason) >= 0, message)
    }

    function test_scopedEnumerationsResolve() {
        compare(App.PermissionStatus.Granted, 1)
    }
}
