// Copyright Orvo Studio authors.
#include "Model/EncoderTestSupport.h"

#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "base/run_loop.h"
#include "base/task/sequenced_task_runner.h"

namespace Orvo::test {

AudioSourceSettings StereoAudioSourceProvider::GetSettingsForAudioSource(
    OutputAudioTrackSource::Source) const
{
    AudioSourceSettings settings;
    settings.name = "Mix";
    settings.parameters = media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
        media::ChannelLayoutConfig::Stereo(), 48000, 128);
    return settings;
}

int CountThreads()
{
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

int CountEncoderThreads()
{
    // By name: threads an encoder library starts on an encoder's thread
    // inherit its name, and are not encoders of their own.
    std::set<std::string> names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.starts_with("AudioEncoder(") || name.starts_with("VideoEncoder("))
            names.insert(name);
    }
    return static_cast<int>(names.size());
}

void RunUntil(const std::function<bool()>& done)
{
    // A bound on the wait, not a timing check: 10 s in 10 ms turns.
    for (int turn = 0; turn < 1000 && !done(); ++turn) {
        base::RunLoop loop;
        base::SequencedTaskRunner::GetCurrentDefault()->PostDelayedTask(
            FROM_HERE, loop.QuitClosure(), base::Milliseconds(10));
        loop.Run();
    }
    EXPECT_TRUE(done()) << "The condition never held.";
}

} // namespace Orvo::test
