// Copyright Orvo Studio authors.
// The built-in plugin: the layer kinds the user works with. Component URLs
// are relative to this folder. The Stream Deck controller's web-channel
// server, the canvas drop handlers and the media commands are not declared
// here yet; the kinds list the file types they will take.

import QtQuick
import Orvo

Plugin {
    id: root

    name: "OrvoStudio"
    icon: "icons/orvo_plugin_icon.svg"
    author: "Orvo Studio"
    version: "1.0.0"
    description: "Sets up Orvo Studio's built in SceneObjectSource types."
    wikiUrl: "https://orvo.studio/"

    sceneObjectSources: [
        SceneObjectSource {
            name: "Group"
            icon: ""
            sceneObjectComponentUrl: "SceneObjectSources/GroupSource/GroupSceneObject.qml"
            viewComponentUrl: "SceneObjectSources/GroupSource/GroupView.qml"
            propertyEditorComponentUrl: "SceneObjectSources/GroupSource/GroupPropertyEditor.qml"
        },
        SceneObjectSource {
            name: "Video device"
            icon: ""
            sceneObjectComponentUrl: "SceneObjectSources/CameraSource/CameraSceneObject.qml"
            viewComponentUrl: "SceneObjectSources/CameraSource/CameraView.qml"
            viewportViewComponentUrl: "SceneObjectSources/CameraSource/CameraViewportView.qml"
            propertyEditorComponentUrl: "SceneObjectSources/CameraSource/CameraPropertyEditor.qml"
        },
        SceneObjectSource {
            name: "Display capture"
            icon: ""
            sceneObjectComponentUrl: "SceneObjectSources/DisplayCaptureSource/DisplayCaptureSceneObject.qml"
            viewComponentUrl: "SceneObjectSources/DisplayCaptureSource/DisplayCaptureView.qml"
            viewportViewComponentUrl: "SceneObjectSources/DisplayCaptureSource/DisplayCaptureViewportView.qml"
            propertyEditorComponentUrl: "SceneObjectSources/DisplayCaptureSource/DisplayCapturePropertyEditor.qml"
        },
        SceneObjectSource {
            name: "Game capture"
            icon: ""
            sceneObjectComponentUrl: "SceneObjectSources/DisplayCaptureSource/DisplayCaptureSceneObject.qml"
            viewComponentUrl: "SceneObjectSources/DisplayCaptureSource/DisplayCaptureView.qml"
            viewportViewComponentUrl: "SceneObjectSources/DisplayCaptureSource/DisplayCaptureViewportView.qml"
            propertyEditorComponentUrl: "SceneObjectSources/DisplayCaptureSource/DisplayCapturePropertyEditor.qml"
        },
        SceneObjectSource {
            readonly property var supportedFileExtensions: ["mpeg", "mp4", "mov", "mkv", "webm", "mpg", "mp3", "m4a", "ogg", "wav"]

            name: "Media source"
            icon: ""
            sceneObjectComponentUrl: "SceneObjectSources/MediaSource/MediaSceneObject.qml"
            viewComponentUrl: "SceneObjectSources/MediaSource/MediaView.qml"
            viewportViewComponentUrl: "SceneObjectSources/MediaSource/MediaViewportView.qml"
            propertyEditorComponentUrl: "SceneObjectSources/MediaSource/MediaPropertyEditor.qml"
            propsToSave: ["mediaSource", "isLoopPlayback", "playbackRate", "wasPlaying"]
        },
        SceneObjectSource {
            readonly property var supportedFileExtensions: ["mpeg", "mp4", "mov", "mkv", "webm", "mpg", "mp3", "m4a", "ogg", "wav"]

            name: "Replay Clip"
            icon: ""
            sceneObjectComponentUrl: "SceneObjectSources/ReplayClip/ReplayClipSceneObject.qml"
            viewComponentUrl: "SceneObjectSources/MediaSource/MediaView.qml"
            viewportViewComponentUrl: "SceneObjectSources/ReplayClip/ReplayClipViewportView.qml"
            propertyEditorComponentUrl: "SceneObjectSources/ReplayClip/ReplayClipPropertyEditor.qml"
            propsToSave: ["mediaSource", "isLoopPlayback", "playbackRate", "wasPlaying"]
        },
        SceneObjectSource {
            readonly property var supportedFileExtensions: ["png", "xpm", "jpg", "gif", "svg", "webp", "tga"]

            objectName: "imageSceneObjectSource"
            name: "Image"
            icon: ""
            sceneObjectComponentUrl: "SceneObjectSources/ImageSource/ImageSceneObject.qml"
            viewComponentUrl: "SceneObjectSources/ImageSource/ImageView.qml"
            viewportViewComponentUrl: "SceneObjectSources/ImageSource/ImageViewportView.qml"
            propertyEditorComponentUrl: "SceneObjectSources/ImageSource/ImagePropertyEditor.qml"
            propsToSave: ["source"]
        },
        SceneObjectSource {
            readonly property var supportedFileExtensions: ["html"]

            name: "Browser"
            icon: ""
            sceneObjectComponentUrl: "SceneObjectSources/BrowserSource/BrowserSceneObject.qml"
            viewComponentUrl: "SceneObjectSources/BrowserSource/BrowserView.qml"
            viewportViewComponentUrl: "SceneObjectSources/BrowserSource/BrowserViewportView.qml"
            propertyEditorComponentUrl: "SceneObjectSources/BrowserSource/BrowserPropertyEditor.qml"
            propsToSave: ["url", "isSizeLocked"]
        },
        SceneObjectSource {
            name: "Duplicator"
            icon: ""
            sceneObjectComponentUrl: "SceneObjectSources/DuplicatorSource/DuplicatorSceneObject.qml"
            viewComponentUrl: "SceneObjectSources/DuplicatorSource/DuplicatorView.qml"
            viewportViewComponentUrl: "SceneObjectSources/DuplicatorSource/DuplicatorViewportView.qml"
            propertyEditorComponentUrl: "SceneObjectSources/DuplicatorSource/DuplicatorPropertyEditor.qml"
        },
        SceneObjectSource {
            objectName: "textSceneObjectSource"
            name: "Text"
            icon: ""
            isResizeable: false
            sceneObjectComponentUrl: "SceneObjectSources/TextSource/TextSceneObject.qml"
            viewComponentUrl: "SceneObjectSources/TextSource/TextView.qml"
            propertyEditorComponentUrl: "SceneObjectSources/TextSource/TextPropertyEditor.qml"
            propsToSave: ["text", "foregroundColor", "backgroundColor", "fontFamily", "fontWeight", "isItalic", "foregroundColorEnabled", "backgroundColorEnabled"]
        },
        SceneObjectSource {
            objectName: "enhancedTextSceneObjectSource"
            name: "Enhanced Text"
            icon: ""
            isResizeable: false
            sceneObjectComponentUrl: "SceneObjectSources/EnhancedTextSource/EnhancedTextSceneObject.qml"
            viewComponentUrl: "SceneObjectSources/EnhancedTextSource/EnhancedTextView.qml"
            propertyEditorComponentUrl: "SceneObjectSources/EnhancedTextSource/EnhancedTextPropertyEditor.qml"
            propsToSave: ["text", "foregroundColor", "backgroundColor", "fontFamily", "fontWeight", "isItalic", "foregroundColorEnabled", "backgroundColorEnabled"]
        },
        SceneObjectSource {
            objectName: "markdownSceneObjectSource"
            name: "Markdown"
            icon: ""
            isResizeable: false
            sceneObjectComponentUrl: "SceneObjectSources/MarkdownSource/MarkdownSceneObject.qml"
            viewComponentUrl: "SceneObjectSources/MarkdownSource/MarkdownView.qml"
            propertyEditorComponentUrl: "SceneObjectSources/MarkdownSource/MarkdownPropertyEditor.qml"
            propsToSave: ["text", "foregroundColor", "backgroundColor", "fontWeight", "isItalic", "foregroundColorEnabled", "backgroundColorEnabled"]
        },
        SceneObjectSource {
            objectName: "rectangleSceneObjectSource"
            name: "Rectangle"
            icon: ""
            sceneObjectComponentUrl: "SceneObjectSources/RectangleSource/RectangleSceneObject.qml"
            viewComponentUrl: "SceneObjectSources/RectangleSource/RectangleView.qml"
            propertyEditorComponentUrl: "SceneObjectSources/RectangleSource/RectanglePropertyEditor.qml"
            propsToSave: ["borderColorEnabled", "backgroundColorEnabled", "backgroundColor", "borderWidth", "borderColor"]
        },
        SceneObjectSource {
            name: "Clock"
            icon: ""
            sceneObjectComponentUrl: "SceneObjectSources/ClockSource/ClockSceneObject.qml"
            viewComponentUrl: "SceneObjectSources/ClockSource/ClockView.qml"
            propertyEditorComponentUrl: "SceneObjectSources/ClockSource/ClockPropertyEditor.qml"
            propsToSave: ["faceGradient1", "faceGradient2", "displayMillisecondHand"]
        },
        SceneObjectSource {
            readonly property var supportedFileExtensions: []

            name: "Widget"
            icon: ""
            sceneObjectComponentUrl: "SceneObjectSources/WidgetSource/WidgetSceneObject.qml"
            viewComponentUrl: "SceneObjectSources/WidgetSource/WidgetView.qml"
            propertyEditorComponentUrl: "SceneObjectSources/WidgetSource/WidgetPropertyEditor.qml"
            propsToSave: ["widgetSource"]
        },
        SceneObjectSource {
            name: "Vorrel Element"
            icon: ""
            sceneObjectComponentUrl: "SceneObjectSources/QelmOverlaySource/QelmOverlaySceneObject.qml"
            viewComponentUrl: "SceneObjectSources/QelmOverlaySource/QelmOverlayView.qml"
            viewportViewComponentUrl: "SceneObjectSources/QelmOverlaySource/QelmOverlayViewportView.qml"
            propertyEditorComponentUrl: "SceneObjectSources/QelmOverlaySource/QelmOverlayPropertyEditor.qml"
            propsToSave: ["url"]
        }
    ]
}
