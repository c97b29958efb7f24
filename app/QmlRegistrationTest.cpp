// Copyright Orvo Studio authors.
// The three modules as QML sees them: unversioned imports, one object per
// singleton, the reason texts of uncreatable types, and that an engine never
// deletes what native code owns.

#include <memory>

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Backend/AgentToolsServer.h"
#include "Backend/AudioContextModel.h"
#include "Backend/SoftwareUpdateController.h"
#include "Backend/System.h"
#include "Model/AppAPI.h"
#include "Model/CornerRadii.h"
#include "SceneEditor/EffectController.h"
#include "SceneEditor/SceneManager.h"
#include "SceneEditor/SceneObjectController.h"
#include "Session.h"
#include "base/test/task_environment.h"

Q_IMPORT_QML_PLUGIN(OrvoPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_BackendPlugin)
Q_IMPORT_QML_PLUGIN(Orvo_SceneEditorPlugin)

namespace Orvo {
namespace {

class QmlRegistrationTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!QGuiApplication::instance())
            s_application = new QGuiApplication(s_argc, s_argv);
    }

    void SetUp() override
    {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
    }

    // Creates `qml` and answers its root, or null with the errors in `errors`.
    std::unique_ptr<QObject> Create(const QByteArray& qml, QString* errors = nullptr)
    {
        QQmlComponent component(m_engine.get());
        component.setData(qml, QUrl(QStringLiteral("qrc:/test/Test.qml")));
        std::unique_ptr<QObject> root(component.create());
        if (errors)
            *errors = component.errorString();
        return root;
    }

    static QObject* Read(QObject* root, const char* name)
    {
        return root->property(name).value<QObject*>();
    }

    // The session's preference and session stores write on the thread pool.
    base::test::TaskEnvironment m_taskEnvironment;
    std::unique_ptr<QQmlEngine> m_engine;

    static inline int s_argc = 1;
    static inline char s_arg0[] = "test";
    static inline char* s_argv[] = { s_arg0, nullptr };
    static inline QGuiApplication* s_application = nullptr;
};

TEST_F(QmlRegistrationTest, UnversionedImportsResolveAndSingletonsAreTheNativeObjects)
{
    Session::Create();
    struct Case
    {
        const char* import;
        const char* expression;
        QObject* expected; // null: made by the engine, of `className`
        const char* className;
    } cases[] = {
        { "Orvo", "App", AppAPI::Get(), "Orvo::AppAPI" },
        { "Orvo", "Session", Session::GetPtr(), "Orvo::Session" },
        { "Orvo.Backend", "AudioContextModel", AudioContextModel::Get(), "Orvo::AudioContextModel" },
        { "Orvo.Backend", "SoftwareUpdateController", SoftwareUpdateController::Get(),
            "Orvo::SoftwareUpdateController" },
        { "Orvo.Backend", "System", System::Get(), "Orvo::System" },
        { "Orvo.Backend", "AgentToolsServer", nullptr, "Orvo::AgentToolsServer" },
        { "Orvo.SceneEditor", "EffectController", EffectController::Get(), "Orvo::EffectController" },
        { "Orvo.SceneEditor", "SceneManager", SceneManager::Get(), "Orvo::SceneManager" },
        { "Orvo.SceneEditor", "SceneObjectController", nullptr, "Orvo::SceneObjectController" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        // Two documents of one engine see the same object.
        const QByteArray qml = QByteArray("import QtQml\nimport ") + c.import
            + " as Orvo\nQtObject { property QtObject a: Orvo." + c.expression + " }";
        QString errors;
        std::unique_ptr<QObject> first = Create(qml, &errors);
        ASSERT_TRUE(first) << errors.toStdString();
        std::unique_ptr<QObject> second = Create(qml);
        ASSERT_TRUE(second);
        QObject* singleton = Read(first.get(), "a");
        ASSERT_TRUE(singleton);
        EXPECT_STREQ(singleton->metaObject()->className(), c.className);
        EXPECT_EQ(Read(second.get(), "a"), singleton);
        if (c.expected) {
            EXPECT_EQ(singleton, c.expected);
        }
    }
    m_engine.reset();
    Session::Destroy();
}

TEST_F(QmlRegistrationTest, EngineMadeSingletonsBelongToTheirEngine)
{
    auto Singleton = [this](const char* import, const char* name) {
        std::unique_ptr<QObject> root = Create(QByteArray("import QtQml\nimport ") + import
            + "\nQtObject { property QtObject a: " + name + " }");
        return QPointer<QObject>(Read(root.get(), "a"));
    };
    QPointer<QObject> server = Singleton("Orvo.Backend", "AgentToolsServer");
    QPointer<QObject> controller = Singleton("Orvo.SceneEditor", "SceneObjectController");
    QPointer<QObject> manager = Singleton("Orvo.SceneEditor", "SceneManager");
    ASSERT_TRUE(server && controller && manager);

    // Another engine gets its own engine-made singletons but the one
    // process-wide scene manager.
    QQmlEngine other;
    QQmlComponent component(&other);
    component.setData("import QtQml\nimport Orvo.SceneEditor\n"
                      "QtObject { property QtObject c: SceneObjectController;"
                      " property QtObject m: SceneManager }",
        QUrl(QStringLiteral("qrc:/test/Other.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root);
    EXPECT_NE(Read(root.get(), "c"), controller.data());
    EXPECT_EQ(Read(root.get(), "m"), manager.data());

    m_engine.reset();
    EXPECT_FALSE(server);
    EXPECT_FALSE(controller);
    EXPECT_TRUE(manager);
}

TEST_F(QmlRegistrationTest, UncreatableTypesFailWithTheirReasonText)
{
    struct Case
    {
        const char* qml;
        const char* reason;
    } cases[] = {
        { "import Orvo\nEffect {}", "Created through factory" },
        // An empty reason gives the engine's generic message.
        { "import Orvo\nObject {}", "Type cannot be created in QML." },
        { "import Orvo\nApp {}", "Element is not creatable." },
        { "import Orvo\nItem {}", "Type cannot be created in QML." },
        { "import Orvo\nPersistentKeyValueStore {}",
            "Provided by the native backend as a parameter only." },
        { "import Orvo.SceneEditor\nSceneManager {}", "Element is not creatable." },
        { "import Orvo\nScenesModel {}", "Managed by Session" },
        { "import Orvo\nVerticalScenesModel {}", "Managed by Session" },
        { "import Orvo\nExperimentalFeatures {}", "Owned and managed by OrvoSession." },
        { "import Orvo\nBackupManager {}", "Type cannot be created in QML." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qml);
        QString errors;
        EXPECT_FALSE(Create(c.qml, &errors));
        EXPECT_TRUE(errors.contains(QLatin1String(c.reason), Qt::CaseInsensitive))
            << errors.toStdString();
    }
}

// Qt 6.4 also resolves the unscoped form on a singleton (through the
// instance's meta-object), so only the scoped form is checked here.
TEST_F(QmlRegistrationTest, ScopedEnumerationsAreReachableThroughTheirName)
{
    std::unique_ptr<QObject> root = Create("import QtQml\nimport Orvo\nQtObject {"
                                           " property var scoped: App.PermissionStatus.Denied }");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->property("scoped").toInt(), 2);
}

TEST_F(QmlRegistrationTest, ModelValueTypesAndEnumerationsAreBuiltFromQml)
{
    std::unique_ptr<QObject> root = Create(
        "import QtQml\nimport Orvo\nQtObject {\n"
        "  property var corners: ValueTypeFactory.radii(1, 2, 3, 4)\n"
        "  property real bottomLeft: corners.bottomLeft\n"
        "  property bool uniform: ValueTypeFactory.radii(5).isZero(5)\n"
        "  property int stretch: Item.FitmentMode.Stretch\n"
        "  property int bounce: EasingCurve.Type.OutBounce\n"
        "  property EffectsModel effects: EffectsModel {}\n"
        "}");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->property("corners").value<CornerRadii>(), CornerRadii(1, 2, 3, 4));
    EXPECT_EQ(root->property("bottomLeft").toDouble(), 3.0);
    EXPECT_TRUE(root->property("uniform").toBool());
    EXPECT_EQ(root->property("stretch").toInt(), 2);
    EXPECT_EQ(root->property("bounce").toInt(), 38);
    EXPECT_NE(root->property("effects").value<QObject*>(), nullptr);
}

TEST_F(QmlRegistrationTest, QmlReachesTheSessionsCrashStateAndBindsTheSceneSwitcher)
{
    Session::Create();
    Session& session = Session::Get();
    std::unique_ptr<QObject> root = Create(
        "import QtQml\nimport Orvo\nQtObject {\n"
        "  property bool wanted: false\n"
        "  property int failure: Session.CrashState.RecoveryFailure\n"
        "  property bool ok: Session.crashState === Session.CrashState.Ok\n"
        "  Component.onCompleted: Session.showSceneSwitcher = Qt.binding(() => wanted)\n"
        "}");
    EXPECT_TRUE(root);
    if (root) {
        EXPECT_EQ(root->property("failure").toInt(),
            static_cast<int>(Session::CrashState::RecoveryFailure));
        EXPECT_TRUE(root->property("ok").toBool());

        QSignalSpy switcher(&session, &Session::showSceneSwitcherChanged);
        root->setProperty("wanted", true);
        EXPECT_TRUE(session.showSceneSwitcher());
        root->setProperty("wanted", false);
        EXPECT_FALSE(session.showSceneSwitcher());
        EXPECT_EQ(switcher.count(), 2);
        root.reset();
    }
    Session::Destroy();
}

TEST_F(QmlRegistrationTest, TheEngineNeverDeletesNativelyOwnedObjectsItWasGiven)
{
    Session::Create();
    QPointer<QObject> session = Session::GetPtr();
    QPointer<QObject> audio = AudioContextModel::Get();
    QPointer<QObject> api = AppAPI::Get();
    QPointer<QObject> effects = EffectController::Get();
    {
        std::unique_ptr<QObject> root = Create("import QtQml\nimport Orvo\nimport Orvo.Backend\n"
                                               "import Orvo.SceneEditor\nQtObject {"
                                               " property var held: [Session, AudioContextModel,"
                                               " App, EffectController, App.mainWindow()] }");
        ASSERT_TRUE(root);
        root.reset();
        m_engine->collectGarbage();
        m_engine.reset();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(session && audio && api && effects);
    Session::Destroy();
    // The session's models go with it.
    EXPECT_FALSE(audio);
}

void AskForTheAudioContextModelFromTwoEngines()
{
    base::test::TaskEnvironment taskEnvironment;
    int argc = 1;
    char arg0[] = "test";
    char* argv[] = { arg0, nullptr };
    QGuiApplication application(argc, argv);
    Session::Create();
    QQmlEngine first;
    QQmlEngine second;
    AudioContextModel::create(&first, &first);
    AudioContextModel::create(&second, &second);
}

void AskForTheSessionBeforeItExists()
{
    int argc = 1;
    char arg0[] = "test";
    char* argv[] = { arg0, nullptr };
    QGuiApplication application(argc, argv);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Orvo\nQtObject { property QtObject s: Session }",
        QUrl(QStringLiteral("qrc:/test/Early.qml")));
    delete component.create();
}

TEST(QmlRegistrationDeathTest, ASecondEngineAskingForASessionModelStopsTheProcess)
{
    EXPECT_DEATH(AskForTheAudioContextModelFromTwoEngines(), "already in use by another QML engine");
}

TEST(QmlRegistrationDeathTest, AskingForTheSessionBeforeItExistsStopsTheProcess)
{
    EXPECT_DEATH(AskForTheSessionBeforeItExists(), "before it was created");
}

} // namespace
} // namespace Orvo
