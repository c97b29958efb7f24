// Copyright Orvo Studio authors.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>

#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>

#include "ErrorLog.h"
#include "ImportedAudioTracks.h"
#include "Importer.h"
#include "Model/ScenesModel.h"
#include "Model/SceneObjectSource.h"
#include "SessionLayerTestSupport.h"
#include "SessionStorage.h"
#include "UserActions.h"
#include "base/functional/bind.h"
#include "base/json/values_util.h"

namespace Orvo {
namespace {

// The tracks an import asks for, made as plain objects.
class RecordingAudioTracks final : public ImportedAudioTracks
{
public:
    struct Track
    {
        base::UnguessableToken id;
        Device device;
        Settings settings;
        std::unique_ptr<QObject> object;
    };
    QObject* createTrack(const base::UnguessableToken& id, const Device& device) override
    {
        tracks.push_back({ id, device, {}, std::make_unique<QObject>() });
        return tracks.back().object.get();
    }
    void applySettings(QObject* track, const Settings& settings) override
    {
        for (Track& entry : tracks) {
            if (entry.object.get() == track)
                entry.settings = settings;
        }
    }
    std::vector<Track> tracks;
};

base::UnguessableToken Token(uint64_t high, uint64_t low)
{
    return *base::UnguessableToken::Deserialize(high, low);
}

class SessionImportTest : public test::SessionLayerTest
{
protected:
    SessionImportTest()
    {
        m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        QDir().mkpath(ScenesFolder());
        session().setImportedAudioTracks(&m_audio);
        // A scene the import replaces.
        AddLayer(AddScene(), QStringLiteral("Rectangle"));
    }
    ~SessionImportTest() override
    {
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
        if (Session::HasInstance())
            session().setImportedAudioTracks(nullptr);
    }

    QString ScenesFolder() const { return m_config.filePath(QStringLiteral("obs-studio/basic/scenes")); }
    void InstallFixture(const char* name, bool withProfile = true)
    {
        const QString fixtures = QStringLiteral(ORVO_OBS_FIXTURES);
        ASSERT_TRUE(QFile::copy(fixtures + QLatin1Char('/') + QLatin1String(name),
            ScenesFolder() + QLatin1Char('/') + QLatin1String(name)));
        if (withProfile) {
            const QString profile = m_config.filePath(QStringLiteral("obs-studio/basic/profiles/Main"));
            QDir().mkpath(profile);
            QFile::copy(fixtures + QStringLiteral("/basic.ini"), profile + QStringLiteral("/basic.ini"));
        }
    }
    // Runs the import to its end and lets the importer go, so its error
    // records reach the session's error log.
    void Import()
    {
        session().ImportLastModifiedOBSSceneCollection();
        Settle();
        Settle();
    }
    std::vector<QString> SceneNames()
    {
        std::vector<QString> names;
        for (int i = 0; i < session().scenes()->count(); ++i)
            names.push_back(session().scenes()->GetItemAt(i)->name());
        return names;
    }
    struct LayerInfo
    {
        QString kind;
        QString name;
        bool operator==(const LayerInfo&) const = default;
    };
    static std::vector<LayerInfo> Layers(const Item* parent)
    {
        std::vector<LayerInfo> layers;
        for (int i = 0; i < parent->childCount(); ++i) {
            auto* layer = qobject_cast<SceneObject*>(parent->childAt(i));
            layers.push_back({ layer && layer->sceneObjectSource() ? layer->sceneObjectSource()->name()
                                                                  : QString(),
                parent->childAt(i)->name() });
        }
        return layers;
    }
    std::vector<std::string> ErrorDescriptions()
    {
        std::vector<std::string> descriptions;
        for (const streamcore::Error& error : session().errorLog()->errors()) {
            if (error.name == "Import OBS Scene Collection")
                descriptions.push_back(error.description.value_or(""));
        }
        return descriptions;
    }
    bool HasError(const std::string& text)
    {
        for (const std::string& description : ErrorDescriptions()) {
            if (description.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    static base::Value::Dict Stored(const Item* item)
    {
        base::Value::Dict stored;
        item->storeTo(stored, /*withId=*/false);
        return stored;
    }

    QTemporaryDir m_config;
    QByteArray m_oldConfigHome;
    RecordingAudioTracks m_audio;
};

TEST_F(SessionImportTest, AFullCollectionBecomesScenesLayersAndAudioTracks)
{
    InstallFixture("full-collection.json");
    Import();

    ASSERT_EQ(SceneNames(), (std::vector<QString> { "Main", "Second" }));
    Scene* main = session().scenes()->GetItemAt(0);
    Scene* second = session().scenes()->GetItemAt(1);
    EXPECT_EQ(session().currentScene(), second);
    EXPECT_EQ(main->id(), Token(0x5ce0000000000000, 1));
    EXPECT_EQ(Layers(main),
        (std::vector<LayerInfo> { { "Duplicator", "Second" }, { "Browser", "Alerts" },
            { "Media source", "Clip" }, { "Display capture", "Editor" },
            { "Display capture", "Screen" }, { "Text", "Title" }, { "Image", "Logo" },
            { "Rectangle", "Backdrop" } }));
    ASSERT_EQ(Layers(second).size(), 2u);
    EXPECT_EQ(Layers(second)[0], (LayerInfo { "Rectangle", "Backdrop again" }));
    EXPECT_EQ(Layers(second)[1], (LayerInfo { "Group", "Lower third" }));
    Item* group = second->childAt(1);
    EXPECT_EQ(Layers(group),
        (std::vector<LayerInfo> { { "Text", "Caption" }, { "Rectangle", "Bar" } }));

    // Identifiers: the source's own for scenes; per use for layers, group
    // members from the upper half of the low word.
    EXPECT_EQ(main->childAt(7)->id(), Token(0xc010000000000000, 2));
    EXPECT_EQ(second->childAt(0)->id(), Token(0xc010000000000000, 3));
    EXPECT_EQ(group->childAt(0)->id(), Token(0x1111111100000000, 2 + (uint64_t { 1 } << 63)));

    // Placement: top-left anchor turned by 90 degrees; a mirrored colour
    // layer keeps its scale and moves its anchor to the right edge.
    const Item* backdrop = main->childAt(7);
    EXPECT_EQ(backdrop->position(), QPointF(-50, 150));
    EXPECT_EQ(backdrop->rotation(), 90);
    EXPECT_EQ(backdrop->width(), 200);
    EXPECT_EQ(backdrop->property("backgroundColor").value<QColor>(), QColor(255, 0, 0, 255));
    EXPECT_EQ(second->childAt(0)->position(), QPointF(-200, 0));
    // Crop margins shrink the layer and offset its content.
    const Item* bar = group->childAt(1);
    EXPECT_EQ(bar->height(), 140);
    EXPECT_EQ(bar->offsetY(), -10);
    EXPECT_EQ(bar->position(), QPointF(0, 900));
    const Item* title = main->childAt(5);
    EXPECT_NEAR(title->x() + title->width() / 2, 960, 1e-6);
    EXPECT_NEAR(title->y() + title->height() / 2, 540, 1e-6);
    // Invisible text with an outline takes the outline's colour.
    EXPECT_EQ(title->property("foregroundColor").value<QColor>(), QColor(0, 0, 0, 255));

    // Kinds without a native layer keep what the import gave them.
    EXPECT_EQ(*Stored(main->childAt(3)).FindString("sourceName"), "Title: 1");
    EXPECT_FALSE(main->childAt(3)->isVisible());
    EXPECT_EQ(*Stored(main->childAt(4)).FindString("sourceId"), "");
    EXPECT_TRUE(main->childAt(2)->isLocked());
    EXPECT_TRUE(main->childAt(2)->property("isLoopPlayback").toBool());
    EXPECT_EQ(main->childAt(1)->property("url").toString(),
        QStringLiteral("https://alerts.example.com/widget"));
    EXPECT_EQ(Stored(main->childAt(1)).FindInt("browserWidth"), 1280);
    EXPECT_EQ(Stored(main->childAt(2)).FindBool("restartAndPlayWhenVisible"), true);
    // The nested scene is sized to its reference canvas once every scene exists.
    EXPECT_EQ(main->childAt(0)->width(), 1280);
    EXPECT_EQ(main->childAt(0)->height(), 720);
    EXPECT_EQ(main->childAt(0)->property("sourceSceneId").toString(),
        QString::fromStdString(base::UnguessableTokenToValue(second->id()).GetString()));

    // One track per device; the repeated microphone is skipped.
    ASSERT_EQ(m_audio.tracks.size(), 2u);
    const RecordingAudioTracks::Track& desktop = m_audio.tracks[0];
    EXPECT_EQ(desktop.device.uniqueId, QStringLiteral("communications"));
    EXPECT_FALSE(desktop.device.isInputDevice);
    EXPECT_TRUE(desktop.device.isSystemDefault);
    EXPECT_EQ(desktop.settings.gain, 0.5);
    const RecordingAudioTracks::Track& mic = m_audio.tracks[1];
    EXPECT_EQ(mic.id, Token(0xa0d1000000000000, 2));
    EXPECT_EQ(mic.device.uniqueId, QStringLiteral("mic-1"));
    EXPECT_EQ(mic.settings.name, QStringLiteral("Mic"));
    EXPECT_EQ(mic.settings.gain, 1);
    EXPECT_TRUE(mic.settings.muted);
    EXPECT_EQ(mic.settings.monitoring, true);

    // What could not be carried over is reported, not fatal.
    EXPECT_TRUE(HasError("Unable to find the file '/nonexistent/obs-fixture/logo.png'"));
    EXPECT_TRUE(HasError("Orvo Studio does not support outlines on text."));
    EXPECT_TRUE(HasError("Orvo Studio does not support custom text extents."));
    EXPECT_EQ(session().importer(), nullptr);
}

TEST_F(SessionImportTest, DamagedCollectionsImportWhatTheyCanAndReportTheRest)
{
    struct Case
    {
        const char* fixture;
        std::vector<QString> scenes;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        { "damaged-collection.json", { "Good" },
            { "OBS group has no uuid, skipping group import.",
                "Unable to parse OBS group uuid, skipping group import.",
                "Failed to import Game Capture Source, unknown 'capture_mode': teleport",
                "Failed to create scene object for source id: game_capture",
                "Failed to import OBS source of type 'vlc_source', not supported by importer.",
                "Failed to find OBS source by UUID: 60e00000-0000-0000-0000-000000000001, skipping "
                "source import.",
                "Unable to parse source uuid, skipping item import.",
                "Failed to find OBS item source id, skipping item import.",
                "Failed to parse OBS item settings (not a dict), skipping item import.",
                "OBS scene 'Good' repeats an identifier already in use",
                "Failed to import OBS scene: Good", "Failed to find scene by name: Missing",
                "Failed to find OBS scene items ('settings.items'), skipping scene 'NoItems' items "
                "import.",
                "Failed to import OBS scene: NoItems", "Unknown OBS scene id: text_ft2_source" } },
        { "not-json.json", { "OBS importer placeholder scene" },
            { "Failed to load scene collection from file: " } },
        { nullptr, { "OBS importer placeholder scene" },
            { "Failed to find most recently modified scene collection file." } },
    };
    for (const Case& testCase : cases) {
        const char* what = testCase.fixture ? testCase.fixture : "no collection";
        QDir(ScenesFolder()).removeRecursively();
        QDir().mkpath(ScenesFolder());
        if (testCase.fixture)
            InstallFixture(testCase.fixture, /*withProfile=*/false);
        Import();
        EXPECT_EQ(SceneNames(), testCase.scenes) << what;
        for (const std::string& error : testCase.errors)
            EXPECT_TRUE(HasError(error)) << what << ": " << error;
    }
}

TEST_F(SessionImportTest, TheSessionIsBackedUpBeforeAnImportReplacesIt)
{
    InstallFixture("full-collection.json");
    const QDir folder(QString::fromStdString(SessionStorage::defaultSessionFilePath().DirName().value()));
    const auto Backups = [&folder] {
        return folder.entryList({ QStringLiteral("session-before-obs-import-*.json") }, QDir::Files,
            QDir::Time);
    };
    const qsizetype before = Backups().size();
    // Two imports in a row: each keeps its own copy.
    Import();
    Import();
    const QStringList backups = Backups();
    ASSERT_EQ(backups.size(), before + 2);
    QFile first(folder.filePath(backups[1]));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_TRUE(first.readAll().contains("\"Rectangle\""));
}

TEST_F(SessionImportTest, ACancelledImportKeepsWhatItHasAndRunsNoFurtherStep)
{
    InstallFixture("full-collection.json");
    std::vector<QString> interactions;
    SetInteractionObserverForTesting(base::BindRepeating(
        [](std::vector<QString>* seen, const QJsonObject& record) {
            seen->push_back(record.value(QStringLiteral("name")).toString());
        },
        &interactions));
    session().ImportLastModifiedOBSSceneCollection();
    QPointer<Importer> importer = session().importer();
    ASSERT_TRUE(importer);
    QSignalSpy finished(importer.data(), &Importer::importFinished);
    // Before the first scene step has run.
    importer->cancelImport();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_TRUE(finished.front().front().toBool());
    Settle();
    EXPECT_EQ(SceneNames(), std::vector<QString> { "OBS importer placeholder scene" });
    EXPECT_EQ(session().importer(), nullptr);
    EXPECT_NE(std::find(interactions.begin(), interactions.end(), "importOBSSessionCanceled"),
        interactions.end());
    EXPECT_NE(std::find(interactions.begin(), interactions.end(), "importOBSSessionFinished"),
        interactions.end());
    SetInteractionObserverForTesting({});
}

TEST_F(SessionImportTest, ASecondImportAbandonsTheFirst)
{
    InstallFixture("full-collection.json");
    session().ImportLastModifiedOBSSceneCollection();
    QPointer<Importer> first = session().importer();
    ASSERT_TRUE(first);
    QSignalSpy finished(first.data(), &Importer::importFinished);
    Import();
    EXPECT_TRUE(finished.isEmpty());
    EXPECT_FALSE(first);
    EXPECT_EQ(SceneNames(), (std::vector<QString> { "Main", "Second" }));
}

TEST_F(SessionImportTest, OnlyCollectionFilesOfferAnImport)
{
    EXPECT_FALSE(session().canImportOBSSceneCollection());
    QFile backup(ScenesFolder() + QStringLiteral("/Untitled.json.bak"));
    ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
    backup.close();
    EXPECT_FALSE(session().canImportOBSSceneCollection());
    InstallFixture("full-collection.json", false);
    EXPECT_TRUE(session().canImportOBSSceneCollection());
}

} // namespace
} // namespace Orvo
