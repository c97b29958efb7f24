import QtQuick
import QtQuick.Controls
import QtTest
import Orvo.UICore as Ui

// Popups bound beside their parents stay inside the window and below the
// macOS title strip of an OrvoWindow; the host rule of colour dialogs.
TestCase {
    id: root

    name: "PopupPosition"
    when: windowShown

    Component {
        id: orvoWindowComponent
        Ui.OrvoWindow {
            property alias anchor: anchor
            property alias holder: holder
            property alias popup: popup

            Item {
                x: 20
                y: 60
                id: holder

                Rectangle {
                    id: anchor

                    x: 10
                    y: 10
                    width: 40
                    height: 20
                }
            }

            Popup {
                id: popup

                parent: anchor
                width: 50
                height: 30
            }
        }
    }

    Component {
        id: windowComponent
        Window {
            property alias anchor: anchor
            property alias holder: holder
            property alias popup: popup

            width: 200
            height: 300

            Item {
                id: holder

                x: 20
                y: 60

                Rectangle {
                    id: anchor

                    x: 10
                    y: 10
                    width: 40
                    height: 20
                }
            }

            Popup {
                id: popup

                parent: anchor
                width: 50
                height: 30
            }
        }
    }

    function init() {
        failOnWarning(/.?/)
    }

    function cleanup() {
        Ui.Dialogs.platformName = Qt.platform.os
    }

    // The popup's top-left corner in the window's content.
    function _scenePosition(window) {
        return window.anchor.mapToItem(window.contentItem, window.popup.x, window.popup.y)
    }

    function test_binding_data() {
        return [
            { tag: "below the parent", width: 50, origin: Qt.point(0, 0), target: Qt.point(0, 20), os: "linux", x: 30, y: 90 },
            { tag: "left of the parent", width: 50, origin: Qt.point(1, 0), target: Qt.point(0, 0), os: "linux", x: 0, y: 70 },
            { tag: "wider than the window", width: 300, origin: Qt.point(0, 0), target: Qt.point(50, 0), os: "linux", x: 0, y: 70 },
            { tag: "past the right edge", width: 50, origin: Qt.point(0, 0), target: Qt.point(400, 0), os: "linux", x: 150, y: 70 },
            { tag: "above the top on linux", width: 50, origin: Qt.point(0, 0), target: Qt.point(0, -200), os: "linux", x: 30, y: 0 },
            { tag: "above the top on osx", width: 50, origin: Qt.point(0, 0), target: Qt.point(0, -200), os: "osx", x: 30, y: 44,
              orvo: true },
            { tag: "osx in a plain window", width: 50, origin: Qt.point(0, 0), target: Qt.point(0, -200), os: "osx", x: 30, y: 0 },
        ]
    }

    function _shownWindow(orvo) {
        const window = createTemporaryObject(orvo ? orvoWindowComponent : windowComponent, root)
        window.show()
        tryVerify(() => window.contentItem.width === window.width && window.width > 0)
        return window
    }

    function test_binding(data) {
        Ui.Dialogs.platformName = data.os
        const window = root._shownWindow(!!data.orvo)
        window.popup.width = data.width
        Ui.Dialogs.bindPopupPosition(window.popup, data.origin, data.target)
        // A popup reports its position while it is open.
        window.popup.open()
        tryCompare(window.popup, "opened", true)
        compare(root._scenePosition(window), Qt.point(data.x, data.y))
    }

    function test_bindingFollowsAncestorsAndTheWindow() {
        const window = root._shownWindow(false)
        Ui.Dialogs.bindPopupPosition(window.popup, Qt.point(0, 0), Qt.point(0, 20))
        window.popup.open()
        tryCompare(window.popup, "opened", true)
        window.holder.x = 40
        compare(root._scenePosition(window), Qt.point(50, 90))
        window.holder.x = 180
        compare(root._scenePosition(window).x, 150)
        window.width = 400
        tryCompare(window.contentItem, "width", 400)
        compare(root._scenePosition(window).x, 190)
    }

    function test_popupWithoutParentTakesTheTarget() {
        const popup = createTemporaryQmlObject("import QtQuick.Controls; Popup { width: 10; height: 10 }", root)
        popup.parent = null
        compare(Ui.Dialogs._popupPosition(popup, Qt.point(0, 0), Qt.point(-30, 900)), Qt.point(-30, 900))
    }

    function test_titleStripBelongsToOrvoWindowsOnOsx() {
        const window = createTemporaryObject(orvoWindowComponent, root)
        compare(Ui.Dialogs._getMinScenePosition(window, "osx"), Qt.point(0, 44))
        compare(Ui.Dialogs._getMinScenePosition(root.Window.window, "osx"), Qt.point(0, 0))
        Ui.Dialogs.platformName = "osx"
        compare(Ui.Dialogs._getMinScenePosition(window), Qt.point(0, 44))
    }

    // Fake windows: only flags and transientParent are read.
    function test_colourDialogHost() {
        const main = { flags: Qt.Window, transientParent: null }
        const popupWindow = { flags: Qt.Popup, transientParent: main }
        const nestedPopup = { flags: Qt.Popup, transientParent: popupWindow }
        const toolWindow = { flags: Qt.Tool, transientParent: main }
        verify(Ui.Dialogs._colorDialogHostWindow(main) === null)
        verify(Ui.Dialogs._colorDialogHostWindow(popupWindow) === main)
        verify(Ui.Dialogs._colorDialogHostWindow(nestedPopup) === main)
        verify(Ui.Dialogs._colorDialogHostWindow(toolWindow) === toolWindow)
    }

    function test_dragHandlerMovesThePopupWithinTheWindow() {
        const window = root._shownWindow(false)
        window.popup.closePolicy = Popup.NoAutoClose
        window.popup.open()
        tryCompare(window.popup, "opened", true)
        Ui.Dialogs.bindPopupPosition(window.popup, Qt.point(0, 0), Qt.point(0, 20))
        const handler = Ui.Dialogs._createPopupDragHandler(window.popup.background, window.popup)
        compare(handler.initialPosition, null)
        const start = root._scenePosition(window)
        const content = window.contentItem
        // Pointer positions in the content item: the background moves along.
        const press = window.popup.background.mapToItem(content, 10, 10)
        mousePress(content, press.x, press.y)
        for (let step = 1; step <= 10; ++step)
            mouseMove(content, press.x + step * 4, press.y + step * 2, -1, Qt.LeftButton)
        mouseRelease(content, press.x + 40, press.y + 20)
        compare(root._scenePosition(window), Qt.point(start.x + 40, start.y + 20))
        // Far past the right edge: the popup stops at it.
        const again = window.popup.background.mapToItem(content, 10, 10)
        mousePress(content, again.x, again.y)
        for (let step = 1; step <= 10; ++step)
            mouseMove(content, again.x + step * 40, again.y, -1, Qt.LeftButton)
        mouseRelease(content, again.x + 400, again.y)
        compare(root._scenePosition(window).x, window.width - window.popup.width)
        compare(handler.initialPosition, null)
        handler.destroy()
    }
}
