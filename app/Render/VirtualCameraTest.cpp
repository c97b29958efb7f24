// Copyright Orvo Studio authors.
#include "Render/VirtualCamera.h"

#include <sys/stat.h>

#include <thread>

#include <gtest/gtest.h>

#include "base/environment.h"
#include "base/files/scoped_temp_dir.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "streamcore/capturable_frame_sink.h"
#include "streamcore/frame_source_id.h"
#include "streamcore/test/fake_virtual_camera_device.h"
#include "streamcore/virtual_camera_contract.h"

namespace Orvo {
namespace {

using State = VirtualCamera::State;

class VirtualCameraTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.CreateUniqueTempDir());
        m_savedRuntimeDir = getenv("XDG_RUNTIME_DIR") ? getenv("XDG_RUNTIME_DIR") : "";
        setenv("XDG_RUNTIME_DIR", m_dir.GetPath().value().c_str(), 1);
        ASSERT_EQ(mkdir(streamcore::VirtualCameraSocketDirectory().value().c_str(), 0700), 0);
        m_socketPath = streamcore::VirtualCameraSocketPath(streamcore::kVirtualCameraDeviceUID);
        QObject::connect(&m_camera, &VirtualCamera::stateChanged,
                         [this] { m_states.push_back(m_camera.state()); });
        m_camera.setFrameRate(30);
    }
    void TearDown() override { setenv("XDG_RUNTIME_DIR", m_savedRuntimeDir.c_str(), 1); }

    // The camera's thread and the device run on real time; runs the main
    // sequence until `done`.
    template <typename Done>
    void runUntil(Done done)
    {
        while (!done()) {
            m_env.RunUntilIdle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    base::test::TaskEnvironment m_env;
    base::ScopedTempDir m_dir;
    std::string m_savedRuntimeDir;
    base::FilePath m_socketPath;
    scoped_refptr<streamcore::CapturableFrameSink> m_sink = streamcore::CapturableFrameSink::Create();
    streamcore::FrameSourceID m_source = streamcore::FrameSourceID::Create();
    VirtualCamera m_camera;
    std::vector<State> m_states;
};

TEST_F(VirtualCameraTest, PublishesTheCanvasFramesUntilStopped)
{
    streamcore::FakeVirtualCameraDevice device(m_socketPath, streamcore::kVirtualCameraConnectionModel);
    m_camera.setFrameSize(QSize(64, 48));
    m_camera.setFrameSinkParams(m_sink, m_source);
    base::test::ScopedLogCapture log;
    m_camera.start();
    runUntil([&] { return m_camera.state() == State::Started; });
    EXPECT_EQ(m_states, (std::vector<State> { State::Starting, State::Started }));
    EXPECT_TRUE(log.Contains("Virtual camera state changed from Stopped to Starting."));
    EXPECT_TRUE(log.Contains("Virtual camera state changed from Starting to Started."));
    EXPECT_EQ(m_sink->CaptureClientCount(m_source), 1u);

    // Red in video range.
    m_sink->NotifyFrameReady(streamcore::SolidI420Frame(gfx::Size(64, 48), 63, 102, 240), m_source,
                             streamcore::CapturableFrameSink::MemoryPreference::kCPU);
    runUntil([&] { return !device.pixels().empty(); });
    EXPECT_EQ(device.pixels()[0], (std::array<uint8_t, 3> { 63, 102, 240 }));
    EXPECT_EQ(device.frames()[0].duration_value, 2000);

    m_camera.stop();
    runUntil([&] { return m_camera.state() == State::Stopped; });
    EXPECT_EQ(m_states, (std::vector<State> { State::Starting, State::Started, State::Stopping, State::Stopped }));
    EXPECT_EQ(m_sink->CaptureClientCount(m_source), 0u);
    EXPECT_TRUE(m_camera.errorMessage().isEmpty());
}

TEST_F(VirtualCameraTest, ANewSizeRestartsARunningCamera)
{
    streamcore::FakeVirtualCameraDevice device(m_socketPath, streamcore::kVirtualCameraConnectionModel);
    m_camera.setFrameSize(QSize(64, 48));
    m_camera.setFrameSinkParams(m_sink, m_source);
    m_camera.start();
    runUntil([&] { return m_camera.state() == State::Started; });
    m_camera.setFrameSize(QSize(48, 64));
    runUntil([&] { return m_states.size() >= 6 && m_camera.state() == State::Started; });
    EXPECT_EQ(m_states, (std::vector<State> { State::Starting, State::Started, State::Stopping,
                                              State::Stopped, State::Starting, State::Started }));
    EXPECT_EQ(m_sink->RequestedSizes(base::TimeTicks::Now(), m_source,
                                     streamcore::CapturableFrameSink::MemoryPreference::kCPU),
              (std::set<gfx::Size> { gfx::Size(48, 64) }));
    m_camera.stop();
    runUntil([&] { return m_camera.state() == State::Stopped; });
}

TEST_F(VirtualCameraTest, FailedRunsEndInErrorWithTheirText)
{
    streamcore::FakeVirtualCameraDevice device(m_socketPath, streamcore::kVirtualCameraConnectionModel);
    const struct {
        QSize size;
        bool withSink;
        QString text;
    } cases[] = {
        { QSize(1280, 722), true,
          "Invalid frame size, frame width and height must be greater than zero and a multiple of four." },
        { QSize(64, 48), false, "Internal virtual camera error." },
    };
    for (const auto& c : cases) {
        VirtualCamera camera;
        camera.setFrameRate(30);
        camera.setFrameSize(c.size);
        if (c.withSink)
            camera.setFrameSinkParams(m_sink, m_source);
        camera.start();
        runUntil([&] { return camera.state() == State::Error; });
        EXPECT_EQ(camera.errorMessage(), c.text);
        EXPECT_EQ(m_sink->CaptureClientCount(m_source), 0u);
        // stop() leaves the error behind.
        camera.stop();
        EXPECT_EQ(camera.state(), State::Stopped);
        EXPECT_TRUE(camera.errorMessage().isEmpty());
    }
}

TEST_F(VirtualCameraTest, RequestsInTheWrongStateChangeNothing)
{
    base::test::ScopedLogCapture log;
    m_camera.stop();
    m_camera.installVirtualCamera();
    m_camera.uninstallVirtualCamera();
    EXPECT_EQ(m_camera.state(), State::Stopped);
    EXPECT_TRUE(m_states.empty());
    EXPECT_TRUE(log.Contains("Unable to install or update virtual camera from state 'Stopped'."));
}

} // namespace
} // namespace Orvo
