// Copyright Orvo Studio authors.
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Model/Audio/AudioTestSupport.h"
#include "Model/Audio/AudioTrackSceneMatrixModel.h"
#include "Model/Scene.h"
#include "Model/ScenesModel.h"
#include "base/functional/callback_helpers.h"
#include "base/json/values_util.h"

namespace Orvo {
namespace {

using Role = AudioTrackSceneMatrixModel::Roles;
constexpr int R(Role role) { return static_cast<int>(role); }

class AudioTrackSceneMatrixModelTest : public test::AudioModelTest
{
protected:
    AudioTrackSceneMatrixModelTest()
        : m_scenes(QSizeF(1920, 1080), base::DoNothing(), &m_services, nullptr)
        , m_tracks(nullptr)
    {
    }
    ~AudioTrackSceneMatrixModelTest() override
    {
        m_matrix.reset();
        m_tracks.RemoveAll();
    }
    Scene* addScene()
    {
        return m_scenes.InsertAtImpl(
            m_scenes.count(), m_scenes.CreateScene(base::UnguessableToken::Create()));
    }
    AudioTrack* addTrack(const QString& name, bool started = true)
    {
        AudioTrack* track = m_tracks.Append(std::unique_ptr<AudioTrack>(makeTrack(name)));
        if (started)
            track->start(Device("Mic", "42"));
        return track;
    }
    void makeMatrix()
    {
        m_matrix = std::make_unique<AudioTrackSceneMatrixModel>(&m_scenes, &m_tracks);
    }

    ScenesModel m_scenes;
    AudioTrackModel m_tracks;
    std::unique_ptr<AudioTrackSceneMatrixModel> m_matrix;
};

TEST_F(AudioTrackSceneMatrixModelTest, RowsAndColumnsFollowTheirLists)
{
    makeMatrix();
    Scene* first = addScene();
    addScene();
    EXPECT_EQ(m_matrix->rowCount(), 2);
    EXPECT_EQ(m_matrix->columnCount(), 0);
    AudioTrack* a = addTrack("A", false);
    AudioTrack* b = addTrack("B", false);
    EXPECT_EQ(m_matrix->columnCount(), 2);
    EXPECT_EQ(m_matrix->data(m_matrix->index(1, 1), R(Role::Position)).toInt(), 1);
    EXPECT_EQ(m_matrix->columnForAudioTrack(b), 1);
    m_tracks.move(1, 0);
    EXPECT_EQ(m_matrix->columnForAudioTrack(b), 0);
    EXPECT_EQ(m_matrix->headerData(0, Qt::Horizontal, R(Role::Name)).toString(), "B");
    m_tracks.TakeItemAt(m_tracks.indexOf(a)).reset();
    EXPECT_EQ(m_matrix->columnCount(), 1);
    std::unique_ptr<Scene> taken = m_scenes.TakeItemAtImpl(0);
    ASSERT_EQ(taken.get(), first);
    EXPECT_EQ(m_matrix->rowCount(), 1);
    EXPECT_EQ(m_matrix->rowForScene(first), -1);
    EXPECT_EQ(m_matrix->rowCount(m_matrix->index(0, 0)), 0);
}

TEST_F(AudioTrackSceneMatrixModelTest, ASceneChangeDrivesLinkedAndUnlinkedGains)
{
    Scene* one = addScene();
    Scene* two = addScene();
    m_scenes.setCurrentScene(one);
    AudioTrack* track = addTrack("Mic");
    makeMatrix();
    ASSERT_EQ(track->state(), AudioTrack::State::Started);

    EXPECT_TRUE(m_matrix->setHeaderData(0, Qt::Horizontal, 1.7, R(Role::Gain)));
    EXPECT_EQ(m_matrix->headerData(0, Qt::Horizontal, R(Role::Gain)).toDouble(), 1.0);
    EXPECT_FALSE(m_matrix->setHeaderData(
        0, Qt::Horizontal, QVariant::fromValue(QSizeF(1, 2)), R(Role::Gain)));
    EXPECT_TRUE(m_matrix->setAudioTrackData(track, 0.8, R(Role::Gain), QString()));
    EXPECT_EQ(track->storedUserGain(), 0.8);
    EXPECT_TRUE(track->isMarkedAudible());

    // Scene two keeps its own gain.
    EXPECT_TRUE(m_matrix->setData(m_matrix->index(1, 0), false, R(Role::Linked)));
    EXPECT_TRUE(m_matrix->setData(m_matrix->index(1, 0), 0.3, R(Role::Gain)));
    EXPECT_EQ(m_matrix->data(m_matrix->index(0, 0), R(Role::Gain)).toDouble(), 0.8);

    int duration = 500;
    m_scenes.setCurrentScene(two);
    AudioTrack::TransitionValues values
        = m_matrix->computeTransitionValuesForCurrentScene(0, duration);
    EXPECT_EQ(values.finishedGain, 0.3);
    EXPECT_EQ(duration, 500);
    // Unlinked and muted: silence, the user still sees the gain.
    EXPECT_TRUE(m_matrix->setAudioTrackData(track, true, R(Role::Muted), QString()));
    m_render.RenderQuantum();
    EXPECT_TRUE(track->actualIsMuted());
    EXPECT_TRUE(track->storedIsMuted());
    m_scenes.setCurrentScene(one);
    EXPECT_FALSE(m_matrix->headerData(0, Qt::Horizontal, R(Role::Muted)).toBool());
}

TEST_F(AudioTrackSceneMatrixModelTest, ATrackThatIsNotStartedEndsSilentAtOnce)
{
    Scene* one = addScene();
    m_scenes.setCurrentScene(one);
    AudioTrack* track = addTrack("Idle", false);
    makeMatrix();
    int duration = 500;
    const AudioTrack::TransitionValues values
        = m_matrix->computeTransitionValuesForCurrentScene(0, duration);
    EXPECT_EQ(duration, 0);
    EXPECT_EQ(values.finishedGain, 0.0);
    EXPECT_EQ(values.finishedUserGain, 1.0);
    (void)track;
}

TEST_F(AudioTrackSceneMatrixModelTest, TheStoredFormComesBackAsRowsAndColumnsAreMade)
{
    Scene* scene = addScene();
    AudioTrack* track = addTrack("Mic", false);
    makeMatrix();
    m_matrix->setHeaderData(0, Qt::Horizontal, 0.5, R(Role::Gain));
    m_matrix->setData(m_matrix->index(0, 0), false, R(Role::Linked));
    m_matrix->setData(m_matrix->index(0, 0), true, R(Role::Muted));
    base::Value::Dict stored;
    m_matrix->storeTo(stored);
    EXPECT_EQ(stored.FindInt("version"), 1);
    const std::string* trackId
        = stored.FindList("headerData")->front().GetDict().FindString("audioTrackId");
    ASSERT_TRUE(trackId);
    EXPECT_EQ(trackId->size(), 32u);

    // A fresh matrix restored before its scene and track exist.
    const base::UnguessableToken sceneId = scene->GetID();
    const base::UnguessableToken id = track->id();
    m_matrix.reset();
    m_tracks.RemoveAll();
    m_scenes.TakeItemAtImpl(0);
    FlushDeferredDeletes();
    makeMatrix();
    m_matrix->restoreFrom(test::RecordingRestoreContext::Create(), stored);
    auto restored = std::unique_ptr<AudioTrack>(makeTrack("Mic"));
    restored->restoreFrom(test::RecordingRestoreContext::Create(),
        test::ParseDict("{\"type\": 0, \"id\": \"" + *trackId + "\"}"));
    ASSERT_EQ(restored->id(), id);
    m_tracks.Append(std::move(restored));
    m_scenes.InsertAtImpl(0, m_scenes.CreateScene(sceneId));
    EXPECT_EQ(m_matrix->headerData(0, Qt::Horizontal, R(Role::Gain)).toDouble(), 0.5);
    EXPECT_FALSE(m_matrix->data(m_matrix->index(0, 0), R(Role::Linked)).toBool());
    EXPECT_TRUE(m_matrix->data(m_matrix->index(0, 0), R(Role::Muted)).toBool());
}

} // namespace
} // namespace Orvo
