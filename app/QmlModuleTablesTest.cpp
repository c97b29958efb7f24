// Copyright Orvo Studio authors.
// Every native type of the modules Orvo, Orvo.Backend and Orvo.SceneEditor
// as QML meets it: under its name, creatable or refused with its reason.

#include <memory>

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include "Session.h"
#include "base/test/task_environment.h"

Q_IMPORT_QML_PLUGIN(OrvoPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_BackendPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_SceneEditorPlugin)

namespace Orvo {
namespace {

constexpr char kCreatable[] = "";
// The engine's message for an uncreatable type registered without a reason.
constexpr char kGenericReason[] = "Type cannot be created in QML.";
constexpr char kSingleton[] = "Element is not creatable.";

TEST(QmlModuleTablesTest, EachNativeTypeIsRegisteredAsTheTablesSay)
{
    int argc = 1;
    char arg0[] = "test";
    char* argv[] = { arg0, nullptr };
    QGuiApplication application(argc, argv);
    base::test::TaskEnvironment taskEnvironment;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    struct Case
    {
        const char* module;
        const char* name;
        // kCreatable, a reason text, kGenericReason or kSingleton.
        const char* refusal;
    };
    const Case cases[] = {
        { "Orvo", "App", kSingleton },
        { "Orvo", "Session", kSingleton },
        { "Orvo", "EffectsModel", kCreatable },
        { "Orvo", "GroupSceneObject", kCreatable },
        { "Orvo", "ItemTreeModel", kCreatable },
        { "Orvo", "Plugin", kCreatable },
        { "Orvo", "SceneObject", kCreatable },
        { "Orvo", "SceneObjectSource", kCreatable },
        { "Orvo", "Effect", "Created through factory" },
        { "Orvo", "ScenesModelBase", "Managed by Session" },
        { "Orvo", "ScenesModel", "Managed by Session" },
        { "Orvo", "VerticalScenesModel", "Managed by Session" },
        { "Orvo", "UserPrefs", "Owned and managed by OrvoSession." },
        { "Orvo", "UserInfo", "Owned and managed by UserPrefs." },
        { "Orvo", "ItemSelectionModel", "ItemSelectionModel cannot be created in QML." },
        { "Orvo", "PluginManager",
            "PluginManager is owned by Session and accessed through Session.pluginManager" },
        { "Orvo", "PersistentKeyValueStore", "Provided by the native backend as a parameter only." },
        { "Orvo", "Animation", kGenericReason },
        { "Orvo", "AudioContext", kGenericReason },
        { "Orvo", "AudioEncodersController", kGenericReason },
        { "Orvo", "AudioTrackSceneMatrixModel", kGenericReason },
        { "Orvo", "EasingCurve", kGenericReason },
        { "Orvo", "Importer", kGenericReason },
        { "Orvo", "Item", kGenericReason },
        { "Orvo", "ItemTreeModelExtended", kGenericReason },
        { "Orvo", "Object", kGenericReason },
        { "Orvo", "OutputsController", kGenericReason },
        { "Orvo", "QuickSceneRenderer", kGenericReason },
        { "Orvo", "Scene", kGenericReason },
        { "Orvo", "VideoEncodersController", kGenericReason },
        { "Orvo.Backend", "AgentToolsServer", kSingleton },
        { "Orvo.Backend", "AudioContextModel", kSingleton },
        { "Orvo.Backend", "SoftwareUpdateController", kSingleton },
        { "Orvo.Backend", "System", kSingleton },
        { "Orvo.Backend", "DuplicatorSceneObject", kCreatable },
        { "Orvo.Backend", "EnhancedTextSceneObject", kCreatable },
        { "Orvo.Backend", "ImageProvider", kCreatable },
        { "Orvo.Backend", "ImageSceneObject", kCreatable },
        { "Orvo.Backend", "MarkdownSceneObject", kCreatable },
        { "Orvo.Backend", "TextSceneObject", kCreatable },
        { "Orvo.Backend", "AudioTrackModel", "Managed by AudioContextModel" },
        { "Orvo.Backend", "CaptureAudioDebugModel", "Owned by Session" },
        { "Orvo.Backend", "Output", kGenericReason },
        { "Orvo.Backend", "OutputAudioTrack", kGenericReason },
        { "Orvo.Backend", "OutputVideoTrack", kGenericReason },
        { "Orvo.SceneEditor", "EffectController", kSingleton },
        { "Orvo.SceneEditor", "SceneManager", kSingleton },
        { "Orvo.SceneEditor", "SceneObjectController", kSingleton },
    };
    for (const Case& c : cases) {
        QQmlComponent component(&engine);
        component.setData(QByteArray("import QtQml\nimport ") + c.module + "\n" + c.name + " {}\n",
            QUrl(QStringLiteral("qrc:/test/Tables.qml")));
        std::unique_ptr<QObject> created(component.create());
        const QString errors = component.errorString();
        EXPECT_FALSE(errors.contains(QLatin1String("is not a type")))
            << c.module << " " << c.name << ": " << errors.toStdString();
        if (c.refusal == kCreatable) {
            EXPECT_FALSE(errors.contains(QLatin1String("creat"), Qt::CaseInsensitive))
                << c.module << " " << c.name << ": " << errors.toStdString();
        } else {
            EXPECT_FALSE(created) << c.module << " " << c.name;
            EXPECT_TRUE(errors.contains(QLatin1String(c.refusal)))
                << c.module << " " << c.name << ": " << errors.toStdString();
        }
    }
}

} // namespace
} // namespace Orvo
