import QtQuick
import QtTest
import Orvo as Orvo

// The `error` value and the `ErrorCategory` names as application documents
// use them: built from messages, held in properties, compared by category.
TestCase {
    id: root

    name: "ErrorForeignValueType"

    property string emptyMessage: ""
    property string message: "Disk full"
    property Orvo.error unset
    property Orvo.error fromEmptyMessage: root.emptyMessage
    property Orvo.error fromMessage: root.message

    function init() {
        failOnWarning(/.?/)
    }

    function verifyNoError(error) {
        compare(error.isError, false)
        compare(error.name, "")
        compare(error.description, "")
        compare(error.category, Orvo.ErrorCategory.Unspecified)
    }

    function verifyMessageError(error) {
        compare(error.isError, true)
        compare(error.name, "Disk full")
        compare(error.description, "")
        compare(error.category, Orvo.ErrorCategory.Unspecified)
    }

    function test_anEmptyMessageMakesNoError() {
        verifyNoError(Orvo.ValueTypeFactory.error(""))
        verifyNoError(root.fromEmptyMessage)
    }

    function test_aMessageMakesAnUnspecifiedErrorNamedByIt() {
        verifyMessageError(Orvo.ValueTypeFactory.error("Disk full"))
        verifyMessageError(root.fromMessage)
    }

    function test_aPropertyWithoutValueHoldsTheRecordDefault() {
        compare(root.unset.isError, true)
        compare(root.unset.name, "")
        compare(root.unset.category, Orvo.ErrorCategory.Unspecified)
    }

    function test_categoryNamesCarryTheNativeNumbers_data() {
        return [
            { tag: "MissingResource", value: 0 },
            { tag: "InsufficientPermissions", value: 1 },
            { tag: "InvalidConfiguration", value: 3 },
            { tag: "IncompatibleVersion", value: 4 },
            { tag: "CrashRecovery", value: 5 },
            { tag: "Unspecified", value: 6 },
        ]
    }

    function test_categoryNamesCarryTheNativeNumbers(data) {
        compare(Orvo.ErrorCategory[data.tag], data.value)
        compare(Orvo.ErrorCategory.ErrorCategory[data.tag], data.value)
    }

    function test_listModelBaseCannotBeCreated() {
        let message = ""
        try {
            Qt.createQmlObject("import Orvo; ListModelBase {}", root)
        } catch (error) {
            message = error.qmlErrors.map(e => e.message).join("\n")
        }
        verify(message.indexOf("ListModelBase is abstract on the native side") >= 0, message)
    }
}
