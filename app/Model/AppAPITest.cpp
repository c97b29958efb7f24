// Copyright Orvo Studio authors.
// The App singleton: the facts it reads from the command line and the feature
// list, revealing a layer with its default options as QML sees them, running a
// script with interaction recording blocked, and the folders it hands to the
// desktop's file browser.

#include "Model/AppAPI.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include "LogUtils.h"
#include "Render/ScreenshotGrabber.h"
#include "base/test/task_environment.h"
#include "media/base/video_frame.h"
#include "streamcore/frame_tracker.h"
#include "UserActions.h"
#include "base/command_line.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/test/expect_in_child.h"
#include "base/test/scoped_command_line.h"
#include "base/test/scoped_feature_list.h"
#include "base/test/scoped_log_capture.h"

// The module Orvo is imported once for this test program, by the
// registration test.

namespace Orvo {
namespace {

// Takes the URLs the application hands to the desktop for the "file" scheme,
// so that no file browser starts during the test.
class FileUrlRecorder : public QObject
{
    Q_OBJECT

public:
    std::vector<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.push_back(url); }
};

// Records an interaction when a script asks it to.
class InteractionProbe : public QObject
{
    Q_OBJECT

public slots:
    void record(const QString& name) { RecordInteraction(name); }
};

class AppAPITest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!QGuiApplication::instance())
            s_application = new QGuiApplication(s_argc, s_argv);
    }

    void SetUp() override
    {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_files, "open");
        m_log.emplace();
    }

    void TearDown() override
    {
        m_log.reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    // Creates `qml` in a fresh engine and answers its root, or fails.
    std::unique_ptr<QObject> Create(const QByteArray& qml)
    {
        QQmlComponent component(&m_engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/test/AppAPITest.qml")));
        std::unique_ptr<QObject> root(component.create());
        EXPECT_TRUE(root) << component.errorString().toStdString();
        return root;
    }

    QQmlEngine m_engine;
    FileUrlRecorder m_files;
    std::optional<base::test::ScopedLogCapture> m_log;
    base::test::ScopedCommandLine m_commandLine;

    static inline int s_argc = 1;
    static inline char s_arg0[] = "test";
    static inline char* s_argv[] = { s_arg0, nullptr };
    static inline QGuiApplication* s_application = nullptr;
};

TEST_F(AppAPITest, OfficialBuildAndSkipLoginFollowTheCommandLine)
{
    struct Case
    {
        const char* officialBuild; // null: switch absent
        bool skipLogin;
        bool official;
    } cases[] = {
        { nullptr, false, true },
        { "0", true, false },
        { "1", false, true },
        { "no", false, true },
        { "", false, true },
        { "00", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.officialBuild ? c.officialBuild : "(absent)");
        base::test::ScopedCommandLine scoped;
        base::CommandLine* commandLine = scoped.GetProcessCommandLine();
        if (c.officialBuild)
            commandLine->AppendSwitchASCII("qml-official-build", c.officialBuild);
        if (c.skipLogin)
            commandLine->AppendSwitch("skip-login");
        EXPECT_EQ(AppAPI::Get()->isOfficialBuild(), c.official);
        EXPECT_EQ(AppAPI::Get()->accessibilityShowFocusedPane(), !c.official);
        EXPECT_EQ(AppAPI::Get()->skipLogin(), c.skipLogin);
    }
}

TEST_F(AppAPITest, WithoutACommandLineTheBuildIsOfficialAndNothingIsRevealed)
{
    EXPECT_IN_CHILD({
        base::CommandLine::Reset();
        CHILD_EXPECT(AppAPI::Get()->isOfficialBuild());
        CHILD_EXPECT(!AppAPI::Get()->skipLogin());
        AppAPI::Get()->showLogsInSystemBrowser();
        AppAPI::Get()->showSessionInSystemBrowser();
        CHILD_EXPECT(m_log->Contains("Failed to get LocalAppData folder!"));
        CHILD_EXPECT(m_log->Contains("Failed to get documents path for session file."));
        CHILD_EXPECT(m_files.urls.empty());
    });
}

TEST_F(AppAPITest, GlobalHotkeysAreOnUnlessTheFeatureIsDisabled)
{
    EXPECT_TRUE(AppAPI::Get()->globalHotkeysEnabled());
    {
        base::test::ScopedFeatureList features;
        features.InitFromCommandLine("", "GlobalHotkeys");
        EXPECT_FALSE(AppAPI::Get()->globalHotkeysEnabled());
    }
    EXPECT_TRUE(AppAPI::Get()->globalHotkeysEnabled());
}

TEST_F(AppAPITest, VersionStringsComeFromTheVersionInformation)
{
    const QJsonObject version = GetVersionInfoObject();
    const QString shortVersion = AppAPI::Get()->versionString();
    // Four numbers, the first being the major version.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(shortVersion)
                    .hasMatch())
        << shortVersion.toStdString();
    EXPECT_TRUE(shortVersion.startsWith(
        QString::number(version.value(QLatin1String("major")).toInt()) + QLatin1Char('.')));
    EXPECT_EQ(AppAPI::Get()->fullVersionString(),
        shortVersion + QLatin1Char('-') + version.value(QLatin1String("revision")).toString());
    EXPECT_EQ(AppAPI::Get()->fullVersionString(), version.value(QLatin1String("full")).toString());
}

TEST_F(AppAPITest, RevealingALayerFillsInTheDefaultOptionsAndKeepsGivenOnes)
{
    std::unique_ptr<QObject> root = Create(R"(
        import QtQml
        import Orvo as Orvo
        QtObject {
            id: root
            property var seen: []
            readonly property QtObject layer: QtObject { objectName: "layer" }
            readonly property Connections listener: Connections {
                target: Orvo.App
                function onRevealSceneObjects(layers, props) {
                    root.seen.push({ names: layers.map(l => l.objectName), props: props })
                }
                function onRevealSceneInListView(scene, props) {
                    root.seen.push({ scene: scene.objectName, props: props })
                }
            }
            function run() {
                Orvo.App.revealSceneObject(layer)
                Orvo.App.revealSceneObject(layer, { select: false })
                Orvo.App.revealSceneObject(layer, { switchScene: false, select: true, extra: 1 })
                Orvo.App.revealSceneObject(null)
                Orvo.App.revealSceneInListView(layer)
                return JSON.stringify(seen)
            }
        })");
    ASSERT_TRUE(root);
    QVariant seen;
    ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "run", Q_RETURN_ARG(QVariant, seen)));
    EXPECT_EQ(seen.toString().toStdString(),
        R"([{"names":["layer"],"props":{"select":true,"switchScene":true}},)"
        R"({"names":["layer"],"props":{"select":false,"switchScene":true}},)"
        R"({"names":["layer"],"props":{"switchScene":false,"select":true,"extra":1}},)"
        R"({"scene":"layer"}])");
}

TEST_F(AppAPITest, AScriptRunsWithInteractionRecordingBlockedAndItsResultComesBack)
{
    std::vector<QString> recorded;
    SetInteractionObserverForTesting(base::BindRepeating(
        [](std::vector<QString>* out, const QJsonObject& record) {
            out->push_back(record.value(QLatin1String("name")).toString());
        },
        &recorded));
    InteractionProbe probe;
    QJSEngine::setObjectOwnership(&probe, QJSEngine::CppOwnership);
    m_engine.globalObject().setProperty(QStringLiteral("probe"), m_engine.newQObject(&probe));
    std::unique_ptr<QObject> root = Create(R"(
        import QtQml
        import Orvo as Orvo
        QtObject {
            function run() {
                const result = Orvo.App.withInteractionRecordingBlocked(() => {
                    probe.record("inside")
                    return 42
                })
                probe.record("after")
                let error = ""
                try {
                    Orvo.App.withInteractionRecordingBlocked(5)
                } catch (e) {
                    error = e.message
                }
                return result + " " + error
            }
        })");
    ASSERT_TRUE(root);
    QVariant answer;
    ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "run", Q_RETURN_ARG(QVariant, answer)));
    EXPECT_EQ(
        answer.toString(), QStringLiteral("42 withInteractionRecordingBlocked needs a function"));
    EXPECT_EQ(recorded, std::vector<QString> { QStringLiteral("after") });
    EXPECT_FALSE(ScopedBlockInteractionRecording::IsBlocked());
    SetInteractionObserverForTesting({});
}

TEST_F(AppAPITest, ShowingTheLogsOpensTheDataFolderAndDumpsTheDiagnostics)
{
    base::ScopedTempDir data;
    ASSERT_TRUE(data.CreateUniqueTempDir());
    m_commandLine.GetProcessCommandLine()->AppendSwitchPath("data-path", data.GetPath());
    AppAPI::Get()->showLogsInSystemBrowser();
    ASSERT_EQ(m_files.urls.size(), 1u);
    EXPECT_EQ(m_files.urls[0], QUrl::fromLocalFile(QString::fromStdString(data.GetPath().value())));
    EXPECT_TRUE(m_log->Contains("Current Histograms:\n"));
    EXPECT_TRUE(m_log->Contains("Capture managers:\n"));
    EXPECT_TRUE(m_log->Contains(
        "Revealing file in system browser: " + data.GetPath().Append("OrvoStudio_0.log").value()));
}

TEST_F(AppAPITest, ShowingTheSessionOpensItsFolderOnlyWhenTheFolderExists)
{
    struct Case
    {
        const char* name;
        bool folderExists;
        bool fileExists;
    } cases[] = {
        { "file", true, true },
        { "folder without file", true, false },
        { "no folder", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_files.urls.clear();
        m_log->Clear();
        base::ScopedTempDir data;
        ASSERT_TRUE(data.CreateUniqueTempDir());
        base::test::ScopedCommandLine scoped;
        scoped.GetProcessCommandLine()->AppendSwitchPath("data-path", data.GetPath());
        const base::FilePath folder = data.GetPath().Append("default");
        const base::FilePath file = folder.Append("session.json");
        if (c.folderExists) {
            ASSERT_TRUE(base::CreateDirectory(folder));
        }
        if (c.fileExists) {
            ASSERT_TRUE(base::WriteFile(file, "{}"));
        }

        AppAPI::Get()->showSessionInSystemBrowser();
        EXPECT_TRUE(m_log->Contains("Revealing session file in system browser: " + file.value()));
        if (c.folderExists) {
            ASSERT_EQ(m_files.urls.size(), 1u);
            EXPECT_EQ(m_files.urls[0], QUrl::fromLocalFile(QString::fromStdString(folder.value())));
        } else {
            EXPECT_TRUE(m_files.urls.empty());
            EXPECT_TRUE(m_log->Contains("Session directory does not exist: " + folder.value()));
        }
    }
}

TEST_F(AppAPITest, MainWindowIsNullWithoutAnApplicationObject)
{
    EXPECT_EQ(AppAPI::Get()->mainWindow(), nullptr);
}

TEST_F(AppAPITest, AWrittenScreenshotIsAnnouncedByTheAppObject)
{
    base::test::TaskEnvironment taskEnvironment;
    QTemporaryDir dir;
    QSignalSpy saved(AppAPI::Get(), &AppAPI::screenshotSaved);
    scoped_refptr<streamcore::CapturableFrameSink> sink = streamcore::CapturableFrameSink::Create();
    const streamcore::FrameSourceID source = streamcore::FrameSourceID::Create();
    ScreenshotGrabber grabber;
    grabber.setFrameSinkParams(sink, source);
    grabber.captureNextFrame(dir.path(), { 8, 8 }, QStringLiteral("bmp"), 0);
    auto frame = media::VideoFrame::CreateFrame(
        media::PIXEL_FORMAT_ARGB, { 8, 8 }, gfx::Rect(0, 0, 8, 8), { 8, 8 }, {});
    sink->NotifyFrameReady(streamcore::TrackedVideoFrame::FromVideoFrame(
                               frame, base::MakeRefCounted<streamcore::FrameTracker>(), {}),
        source, streamcore::CapturableFrameSink::MemoryPreference::kCPU);
    taskEnvironment.RunUntilIdle();
    ASSERT_EQ(saved.count(), 1);
    const QString path = saved.at(0).at(0).toString();
    EXPECT_EQ(QFileInfo(path).dir().path(), dir.path());
    EXPECT_TRUE(path.endsWith(QStringLiteral(".bmp")));
    EXPECT_TRUE(QFileInfo::exists(path));
}

} // namespace
} // namespace Orvo

#include "AppAPITest.moc"
