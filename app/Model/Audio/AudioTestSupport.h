// Copyright Orvo Studio authors.
#pragma once

// Test support for the mixer model: an input backend whose answers a test
// scripts (at once or on a later turn, success or failure, with a hook that
// runs while an answer is awaited), and a fixture with a rendering engine
// context and the session's audio context over it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "Model/Audio/AudioContext.h"
#include "Model/Audio/AudioSourcesObserver.h"
#include "Model/Audio/AudioTrack.h"
#include "Model/ModelTestSupport.h"
#include "streamcore/capture/audio_input_track.h"
#include "streamcore/webaudio/testing/manual_render_context.h"

namespace Orvo::test {

struct BackendScript
{
    std::optional<streamcore::AudioErrorType> openError;
    // Answers come on a later turn of the main thread's loop.
    bool lateAnswers = false;
    // Runs while the open's answer is awaited (inside the nested loop).
    std::function<void()> duringOpen;
    // Calls made, in order: "Open", "Start", "Stop", "Close".
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
};

class ScriptedInputBackend : public streamcore::AudioInputTrack::Delegate
{
public:
    explicit ScriptedInputBackend(BackendScript script);
    ~ScriptedInputBackend() override;

    std::string TypeName() const override { return "ScriptedInputBackend"; }
    void Open(base::OnceCallback<void(std::optional<streamcore::AudioErrorType>)> done) override;
    void Close(base::OnceClosure done) override;
    std::optional<media::AudioParameters> GetAudioParams() const override;
    void Start(streamcore::CapturedAudioReceiver& receiver, base::OnceClosure done) override;
    void Stop(base::OnceClosure done) override;

private:
    void answer(base::OnceClosure reply);

    BackendScript m_script;
    bool m_open = false;
};

class AudioModelTest : public ModelTest
{
protected:
    AudioModelTest();
    ~AudioModelTest() override;

    // A track of the audio context, captured through `script`'s backend.
    AudioTrack* makeTrack(const QString& name, BackendScript script = {});
    static AudioDeviceDescription Device(const char* name, const char* id, bool isInput = true);

    blink::testing::ManualRenderContext m_render;
    QObject m_owner;
    AudioSourcesObserver m_observer;
    QPointer<AudioContext> m_context;
    BackendScript m_script;
};

} // namespace Orvo::test
