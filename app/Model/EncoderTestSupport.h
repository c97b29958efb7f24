// Copyright Orvo Studio authors.
#pragma once

// Test support for shared encoders: a consumer that records what it is
// told, an audio source provider with a 48 kHz stereo mix and no sink, a
// count of the running encoder threads, and a wait for a condition that
// runs the main thread's tasks meanwhile.
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "Backend/EncoderConsumer.h"
#include "Model/Audio/OutputAudioTrackSourceProvider.h"

namespace Orvo::test {

class RecordingEncoderConsumer : public EncoderConsumer
{
public:
    explicit RecordingEncoderConsumer(bool hidden = false)
        : EncoderConsumer(hidden)
    {
    }
    void OnEncoderIdChanged() override { ++idChanges; }
    void OnEncoderOptionsReconfigured() override { ++reconfigurations; }
    void OnEncoderError(QString message) override
    {
        errors.push_back(message);
        if (onError)
            onError();
    }

    int idChanges = 0;
    int reconfigurations = 0;
    std::vector<QString> errors;
    std::function<void()> onError;
};

class StereoAudioSourceProvider : public OutputAudioTrackSourceProvider
{
public:
    AudioSourceSettings GetSettingsForAudioSource(OutputAudioTrackSource::Source) const override;
};

// Threads of this process. A thread is counted from its creation, before
// it has named itself: compare with a count taken before encoders start to
// see that none remains.
int CountThreads();

// Encoder threads of this process: distinct OS names that start with
// "AudioEncoder(" or
// "VideoEncoder(" (OS names are cut to 15 bytes); a thread names itself
// when it starts, so only threads that have run tasks are sure to count.
int CountEncoderThreads();

// Runs the main thread's tasks until `done` answers true; a test failure
// when that does not happen within a few seconds.
void RunUntil(const std::function<bool()>& done);

} // namespace Orvo::test
