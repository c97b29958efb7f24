pragma Singleton
import QtQuick
// Qualified: its MessageDialog would hide this module's own.
import QtQuick.Dialogs as QtDialogs
// Qualified: module Orvo's `Object` type would hide JavaScript's Object.
import Orvo as Orvo

// Opens the application's dialogs over a visual parent and places popups
// against the item they belong to.
// Message dialogs, popup positioning, and the colour, folder and file dialogs
// as Qt Quick's own, one of each kind at a time; dialogs are not pooled in
// windows of their own or styled yet.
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

    // Binds `popup`'s position so that its normalised `originPoint` ((0, 0)
    // top-left, (1, 1) bottom-right) lies on `targetPoint` of its parent,
    // kept inside the window's content and below its title strip. The
    // binding follows later moves of the parent and of its ancestors.
    function bindPopupPosition(popup, originPoint, targetPoint) {
        const origin = Qt.point(originPoint.x, originPoint.y)
        const target = Qt.point(targetPoint.x, targetPoint.y)
        popup.x = Qt.binding(() => root._popupPosition(popup, origin, target).x)
        popup.y = Qt.binding(() => root._popupPosition(popup, origin, target).y)
    }

    // The top-left corner a popup may reach in `window`'s content: below the
    // 44-pixel title strip that a macOS window of this application draws its
    // content under, else the corner itself. `os` defaults to this
    // platform's.
    function _getMinScenePosition(window, os) {
        const platform = os === undefined ? Qt.platform.os : os
        return platform === "osx" && window instanceof OrvoWindow ? Qt.point(0, 44) : Qt.point(0, 0)
    }

    function _popupPosition(popup, origin, target) {
        const x = target.x - origin.x * popup.width
        const y = target.y - origin.y * popup.height
        const parent = popup.parent
        const window = parent ? parent.Window.window : null
        if (!window)
            return Qt.point(x, y)
        // Read so that the binding hears when the parent or an ancestor moves.
        for (let item = parent; item; item = item.parent) {
            item.x
            item.y
        }
        const offset = parent.mapToItem(window.contentItem, 0, 0)
        const min = root._getMinScenePosition(window)
        // The minimum wins over the far edge: a popup larger than the window
        // still starts below the title strip.
        const sceneX = Math.max(min.x, Math.min(offset.x + x, window.width - popup.width))
        const sceneY = Math.max(min.y, Math.min(offset.y + y, window.height - popup.height))
        return Qt.point(sceneX - offset.x, sceneY - offset.y)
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
