// Copyright Orvo Studio authors.
// The QML modules live inside the framework as static plugins; importing them
// here keeps their registrations when the static libraries are linked in.

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Orvo_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_Utils_NativePlugin)
Q_IMPORT_QML_PLUGIN(Orvo_UICorePlugin)
Q_IMPORT_QML_PLUGIN(OrvoPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_BackendPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_RenderPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_SceneEditorPlugin)
