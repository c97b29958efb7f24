// Copyright Orvo Studio authors.
#include "Model/Audio/AudioTestSupport.h"

#include <utility>

#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/task/single_thread_task_runner.h"
#include "media/base/channel_layout_config.h"

namespace Orvo::test {

ScriptedInputBackend::ScriptedInputBackend(BackendScript script)
    : m_script(std::move(script))
{
}

ScriptedInputBackend::~ScriptedInputBackend() = default;

void ScriptedInputBackend::answer(base::OnceClosure reply)
{
    if (m_script.lateAnswers)
        base::SingleThreadTaskRunner::GetCurrentDefault()->PostTask(FROM_HERE, std::move(reply));
    else
        std::move(reply).Run();
}

void ScriptedInputBackend::Open(
    base::OnceCallback<void(std::optional<streamcore::AudioErrorType>)> done)
{
    m_script.calls->push_back("Open");
    m_open = !m_script.openError;
    if (m_script.duringOpen) {
        // Inside the nested loop that waits for this answer.
        base::SingleThreadTaskRunner::GetCurrentDefault()->PostTask(FROM_HERE,
            base::BindOnce([](std::function<void()> hook) { hook(); }, m_script.duringOpen));
        m_script.lateAnswers = true;
    }
    answer(base::BindOnce(std::move(done), m_script.openError));
}

void ScriptedInputBackend::Close(base::OnceClosure done)
{
    m_script.calls->push_back("Close");
    m_open = false;
    answer(std::move(done));
}

std::optional<media::AudioParameters> ScriptedInputBackend::GetAudioParams() const
{
    if (!m_open)
        return std::nullopt;
    return media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
        media::ChannelLayoutConfig::Stereo(), 48000, 480);
}

void ScriptedInputBackend::Start(streamcore::CapturedAudioReceiver&, base::OnceClosure done)
{
    m_script.calls->push_back("Start");
    answer(std::move(done));
}

void ScriptedInputBackend::Stop(base::OnceClosure done)
{
    m_script.calls->push_back("Stop");
    answer(std::move(done));
}

AudioModelTest::AudioModelTest()
    : m_context(new AudioContext(&m_render.context(), base::DoNothing(), &m_services, &m_owner))
{
    AudioTrack::SetInputBackendFactory(base::BindRepeating(
        [](BackendScript* script, const AudioDeviceDescription&)
            -> std::unique_ptr<streamcore::AudioInputTrack::Delegate> {
            return std::make_unique<ScriptedInputBackend>(*script);
        },
        &m_script));
}

AudioModelTest::~AudioModelTest()
{
    AudioTrack::SetInputBackendFactory({});
    delete m_context.data();
    FlushDeferredDeletes();
}

AudioTrack* AudioModelTest::makeTrack(const QString& name, BackendScript script)
{
    m_script = std::move(script);
    auto* track = new AudioTrack(
        base::DoNothing(), &m_services, &m_observer, nullptr, m_context, {}, &m_owner);
    track->setName(name);
    return track;
}

// static
AudioDeviceDescription AudioModelTest::Device(const char* name, const char* id, bool isInput)
{
    return AudioDeviceDescription(media::AudioDeviceDescription(name, id, std::string()), isInput);
}

} // namespace Orvo::test
