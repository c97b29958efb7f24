// Copyright Orvo Studio authors.
// The layer of the "Enhanced Text" kind: the properties its component keeps
// beside those of its native class.

import QtQuick
import Orvo
import Orvo.Backend
import Orvo.Utils.Native

EnhancedTextSceneObject {
    id: root

    property string text: "Text"
    property color foregroundColor: "#ffffff"
    property color backgroundColor: "#000000"
    property string fontFamily: "Inter"
    property int fontWeight: Font.Normal
    property bool isItalic: false
    property bool foregroundColorEnabled: true
    property bool backgroundColorEnabled: false

    // The text of the file the layer follows; empty unless the file passes
    // the native rule (readableFilePath).
    readonly property string fileText: root.readableFilePath === "" ? "" : fileReader.text

    TextFromFile {
        id: fileReader

        filePath: root.readableFilePath
    }

    onSaveRequested: function(store) {
        store.set("text", root.text)
        store.set("foregroundColor", root.foregroundColor)
        store.set("backgroundColor", root.backgroundColor)
        store.set("fontFamily", root.fontFamily)
        store.set("fontWeight", root.fontWeight)
        store.set("isItalic", root.isItalic)
        store.set("foregroundColorEnabled", root.foregroundColorEnabled)
        store.set("backgroundColorEnabled", root.backgroundColorEnabled)
    }
    onRestoreRequested: function(store) {
        const text = store.getString("text")
        if (text !== null)
            root.text = text
        const foregroundColor = store.getColor("foregroundColor")
        if (foregroundColor !== null)
            root.foregroundColor = foregroundColor
        const backgroundColor = store.getColor("backgroundColor")
        if (backgroundColor !== null)
            root.backgroundColor = backgroundColor
        const fontFamily = store.getString("fontFamily")
        if (fontFamily !== null)
            root.fontFamily = fontFamily
        const fontWeight = store.getNumber("fontWeight")
        if (fontWeight !== null)
            root.fontWeight = fontWeight
        const isItalic = store.getBoolean("isItalic")
        if (isItalic !== null)
            root.isItalic = isItalic
        const foregroundColorEnabled = store.getBoolean("foregroundColorEnabled")
        if (foregroundColorEnabled !== null)
            root.foregroundColorEnabled = foregroundColorEnabled
        const backgroundColorEnabled = store.getBoolean("backgroundColorEnabled")
        if (backgroundColorEnabled !== null)
            root.backgroundColorEnabled = backgroundColorEnabled
    }
}
