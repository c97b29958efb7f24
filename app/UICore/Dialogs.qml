pragma Singleton
import QtQuick
// Qualified: its MessageDialog would hide this module's own.
import QtQuick.Dialogs as QtDialogs
// Qualified: module Orvo's `Object` type would hide JavaScript's Object.
import Orvo as Orvo

// Opens the application's dialogs over a visual parent and places popups
// against the item they belong to.
// The colour, folder and file dialogs are Qt Quick's own, one of each kind at
// a time; dialogs are not pooled yet.
QtObject {
    id: root

    // The message dialogs shown now, by their id.
    property var _openDialogs: ({})

    // Opens a message dialog floating above the window of `visualParent`.
    // `props`: `id` (default "messageDialog"; a request whose id is open is
    // ignored), `title`, `message`, `buttonBox` ({ acceptButton: { text },
    // rejectButton: { text } }, each optional; accept defaults to "Ok",
    // reject to "Cancel"), `acceptedCallback`, `rejectedCallback` (closing
    // without accepting rejects). Answers the dialog, or null when none opened.
    function openMessageDialog(visualParent, props) {
        if (!visualParent || !visualParent.Window.window) {
            console.warn("Dialogs.openMessageDialog: the visual parent is not an item inside a window")
            return null
        }
        const id = props.id || "messageDialog"
        if (root._openDialogs[id])
            return null
        const buttons = props.buttonBox || { acceptButton: {} }
        const dialog = messageDialogComponent.createObject(visualParent, {
            objectName: id,
            title: props.title || "",
            message: props.message || "",
            acceptText: buttons.acceptButton ? (buttons.acceptButton.text || "Ok") : "",
            rejectText: buttons.rejectButton ? (buttons.rejectButton.text || "Cancel") : "",
            acceptedCallback: props.acceptedCallback || null,
            rejectedCallback: props.rejectedCallback || null
        })
        root._openDialogs[id] = dialog
        dialog.closed.connect(() => root._forget(id, dialog))
        dialog.Component.destruction.connect(() => root._forget(id, dialog))
        dialog.open()
        return dialog
    }

    // The message dialog open under `id`, or null.
    function openDialog(id) { return root._openDialogs[id] || null }

    // The colour, folder and file dialog shown now, or null.
    property QtObject colorDialog: null
    property QtObject folderDialog: null
    property QtObject fileDialog: null

    // Opens a colour dialog for `object[props.property]` (default "color").
    // The chosen colour goes to `props.acceptedCallback` when it is a
    // function, else into the property. `props.parentItem` names the window
    // it belongs to (default the main window). Answers the dialog or null.
    function openColorDialog(object, props) {
        const request = props || {}
        const property = request.property || "color"
        const dialog = root._createDialog(colorDialogComponent, request, {
            title: request.title || "",
            selectedColor: object && object[property] !== undefined ? object[property] : "white"
        })
        if (!dialog)
            return null
        dialog.accepted.connect(() => root._deliver(object, property, request, dialog.selectedColor))
        root._replace("colorDialog", dialog)
        dialog.open()
        return dialog
    }

    // Opens a folder dialog for `object[props.property]` (default "folder"),
    // starting in the folder the property holds; the result as
    // openColorDialog's, a URL unless `props.useLocalFilePath`.
    function openFolderDialog(object, props) {
        const request = props || {}
        const property = request.property || "folder"
        const current = object ? object[property] : undefined
        const initial = { title: request.title || "" }
        if (current)
            initial.currentFolder = root._asUrl(current)
        const dialog = root._createDialog(folderDialogComponent, request, initial)
        if (!dialog)
            return null
        dialog.accepted.connect(() => root._deliver(object, property, request,
            root._result(dialog.selectedFolder, request.useLocalFilePath)))
        root._replace("folderDialog", dialog)
        dialog.open()
        return dialog
    }

    // Opens a file dialog for `object[props.property]` (default "file"),
    // starting in the folder of the file the property holds. `props` also
    // takes `nameFilters`, `fileMode` (FileDialog.OpenFile, OpenFiles or
    // SaveFile), `defaultSuffix`, `fileNameToSave` and `useLocalFilePath`;
    // the result as openColorDialog's (a list when several files are
    // opened).
    function openFileDialog(object, props) {
        const request = props || {}
        const property = request.property || "file"
        const current = object ? object[property] : undefined
        const initial = {
            title: request.title || "",
            nameFilters: request.nameFilters || [],
            fileMode: request.fileMode !== undefined ? request.fileMode : QtDialogs.FileDialog.OpenFile,
            defaultSuffix: request.defaultSuffix || ""
        }
        const start = current ? root._asUrl(current) : ""
        if (start !== "")
            initial.currentFolder = root._folderOf(start)
        if (request.fileNameToSave)
            initial.selectedFile = (start !== "" ? root._folderOf(start) : "file://") + "/" + request.fileNameToSave
        const dialog = root._createDialog(fileDialogComponent, request, initial)
        if (!dialog)
            return null
        dialog.accepted.connect(() => {
            const result = dialog.fileMode === QtDialogs.FileDialog.OpenFiles
                ? Array.from(dialog.selectedFiles, f => root._result(f, request.useLocalFilePath))
                : root._result(dialog.selectedFile, request.useLocalFilePath)
            root._deliver(object, property, request, result)
        })
        root._replace("fileDialog", dialog)
        dialog.open()
        return dialog
    }

    // The platform whose window chrome the popups keep clear of: "osx" puts
    // a 44-px title strip over the top of an OrvoWindow. Tests set another.
    property string platformName: Qt.platform.os

    // Binds `popup`'s position so that its normalised `originPoint` ((0, 0)
    // top-left, (1, 1) bottom-right) lies on `targetPoint` of its parent,
    // kept inside the window's content and below its title strip. The
    // binding follows later moves of the parent and of its ancestors, and
    // re-clamps when the window is resized. Origin and target are taken now.
    function bindPopupPosition(popup, originPoint, targetPoint) {
        const origin = Qt.point(originPoint.x, originPoint.y)
        const target = Qt.point(targetPoint.x, targetPoint.y)
        popup.x = Qt.binding(() => root._popupPosition(popup, origin, target).x)
        popup.y = Qt.binding(() => root._popupPosition(popup, origin, target).y)
    }

    // The top-left corner a popup may reach in `window`'s content: below the
    // 44-pixel title strip that a macOS window of this application draws its
    // content under, else the corner itself. `os` defaults to
    // `platformName`.
    function _getMinScenePosition(window, os) {
        const platform = os === undefined ? root.platformName : os
        return platform === "osx" && window instanceof OrvoWindow ? Qt.point(0, 44) : Qt.point(0, 0)
    }

    function _popupPosition(popup, origin, target) {
        const width = popup ? popup.width : 0
        const height = popup ? popup.height : 0
        const x = target.x - origin.x * width
        const y = target.y - origin.y * height
        const parent = popup ? popup.parent : null
        const window = parent ? parent.Window.window : null
        const content = window ? window.contentItem : null
        if (!content)
            return Qt.point(x, y)
        // Read so that the binding hears when the parent or an ancestor moves;
        // the values themselves do not enter the result.
        for (let item = parent; item && (item !== content || item === parent); item = item.parent) {
            item.x
            item.y
            if (item === content)
                break
        }
        const min = parent.mapFromItem(content, root._getMinScenePosition(window))
        const max = parent.mapFromItem(content, content.width - width, content.height - height)
        // The minimum wins: a popup larger than the window starts at its left
        // edge and below the title strip.
        return Qt.point(Math.max(min.x, Math.min(x, max.x)), Math.max(min.y, Math.min(y, max.y)))
    }

    // A drag handler on `item` (a popup's background) that moves `popup`.
    function _createPopupDragHandler(item, popup) {
        const handler = root._popupDragHandlerComponent.createObject(item, { popup: popup })
        // Qt 6.4 hands pointer events only to handlers in the item's data
        // list; an object parent alone is not enough.
        item.data.push(handler)
        return handler
    }

    // Makes drag handlers that move a popup by the pointer's displacement,
    // clamped as bindPopupPosition clamps; _createPopupDragHandler puts one
    // on an item.
    readonly property Component _popupDragHandlerComponent: Component {
        DragHandler {
            id: dragHandler

            required property var popup
            property var initialPosition: null

            target: null
            grabPermissions: PointerHandler.CanTakeOverFromItems | PointerHandler.CanTakeOverFromHandlersOfDifferentType

            onGrabChanged: (transition, point) => {
                switch (transition) {
                case PointerDevice.GrabPassive:
                case PointerDevice.GrabExclusive:
                    dragHandler.initialPosition = Qt.point(dragHandler.popup.x, dragHandler.popup.y)
                    break
                case PointerDevice.UngrabPassive:
                case PointerDevice.UngrabExclusive:
                case PointerDevice.CancelGrabPassive:
                case PointerDevice.CancelGrabExclusive:
                    // A cancelled grab was taken over by something else.
                    dragHandler.initialPosition = null
                    break
                }
            }
            onActiveTranslationChanged: {
                if (dragHandler.initialPosition === null)
                    return
                const dx = dragHandler.centroid.scenePosition.x - dragHandler.centroid.scenePressPosition.x
                const dy = dragHandler.centroid.scenePosition.y - dragHandler.centroid.scenePressPosition.y
                root.bindPopupPosition(dragHandler.popup, Qt.point(0, 0),
                                       Qt.point(dragHandler.initialPosition.x + dx, dragHandler.initialPosition.y + dy))
            }
        }
    }

    // The window a colour dialog opened from a control in `window` belongs
    // to, or null when it opens in `window`'s own scene: past every popup
    // window to the first owner that is not one, else the transient parent of
    // a child tool or dialog window. Reads only `flags` and `transientParent`.
    function _colorDialogHostWindow(window) {
        let current = window
        let steps = 0
        // The window type is the flags' low byte: a tool window's type shares
        // the popup's bits without being one.
        while (current && (current.flags & 0xff) === Qt.Popup && current.transientParent) {
            current = current.transientParent
            ++steps
        }
        if (steps > 0)
            return current
        return window && window.transientParent ? window : null
    }

    // A dialog of `component` belonging to the window of `request.parentItem`
    // (else the main window), or null with a warning when there is none.
    function _createDialog(component, request, initial) {
        const main = Orvo.App.mainWindow()
        const owner = request.parentItem instanceof Item ? request.parentItem : (main ? main.contentItem : null)
        if (!owner || !owner.Window.window) {
            console.warn("Dialogs: no window to show the dialog over")
            return null
        }
        const dialog = component.createObject(owner, initial)
        dialog.accepted.connect(() => dialog.destroy())
        dialog.rejected.connect(() => dialog.destroy())
        return dialog
    }

    // One dialog of a kind at a time: a new request replaces the one shown.
    function _replace(kind, dialog) {
        const previous = root[kind]
        if (previous)
            previous.destroy()
        root[kind] = dialog
        dialog.Component.destruction.connect(() => {
            if (root[kind] === dialog)
                root[kind] = null
        })
    }

    function _deliver(object, property, request, result) {
        if (typeof request.acceptedCallback === "function")
            request.acceptedCallback(result)
        else if (object)
            object[property] = result
    }

    // A URL for a local path or URL text.
    function _asUrl(value) {
        const text = String(value)
        return /^[a-z][a-z0-9+.-]*:/i.test(text) ? text : "file://" + (text.startsWith("/") ? "" : "/") + text
    }

    // The folder a dialog for `url` starts in: the URL itself when its last
    // part has no suffix (a folder), else the folder that holds it.
    function _folderOf(url) {
        const text = String(url).replace(/\/+$/, "")
        const slash = text.lastIndexOf("/")
        if (slash < 0 || !text.substring(slash + 1).includes("."))
            return text
        return text.substring(0, slash)
    }

    function _result(url, localPath) {
        const text = String(url)
        return localPath ? decodeURIComponent(text.replace(/^file:\/\//, "")) : url
    }

    function _forget(id, dialog) {
        if (root._openDialogs[id] === dialog)
            delete root._openDialogs[id]
    }

    readonly property Component messageDialogComponent: Component {
        MessageDialog {}
    }

    readonly property Component colorDialogComponent: Component {
        QtDialogs.ColorDialog {}
    }

    readonly property Component folderDialogComponent: Component {
        QtDialogs.FolderDialog {}
    }

    readonly property Component fileDialogComponent: Component {
        QtDialogs.FileDialog {}
    }
}
