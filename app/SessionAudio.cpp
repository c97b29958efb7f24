// Copyright Orvo Studio authors.
// The session's audio: starting the audio model, and the audio tracks in the
// session file.

#include "Backend/AudioContextModel.h"
#include "Backend/System.h"
#include "Model/Audio/AudioContext.h"
#include "Model/Audio/AudioTrack.h"
#include "Model/Audio/AudioTrackSceneMatrixModel.h"
#include "Session.h"
#include "base/functional/bind.h"
#include "base/task/single_thread_task_runner.h"
#include "streamcore/capture/pulse_input_device_delegate.h"
#include "streamcore/platform.h"

namespace Orvo {

namespace {
constexpr char kMatrixKey[] = "audioTrackSceneMatrixSettings";
} // namespace

void Session::storeAudioTo(base::Value::Dict& dict) const
{
    if (m_audioContextModel)
        m_audioContextModel->storeTo(dict);
    if (m_audioTrackSceneMatrix) {
        base::Value::Dict matrix;
        m_audioTrackSceneMatrix->storeTo(matrix);
        dict.Set(kMatrixKey, std::move(matrix));
    }
}

void Session::restoreAudioFrom(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    // The matrix first: its stored cells wait for the tracks and scenes
    // restored next.
    if (m_audioTrackSceneMatrix) {
        if (const base::Value::Dict* matrix = dict.FindDict(kMatrixKey))
            m_audioTrackSceneMatrix->restoreFrom(context, *matrix);
    }
    if (m_audioContextModel)
        m_audioContextModel->restoreFrom(std::move(context), dict);
}

void Session::startAudioModel(const AudioDeviceDescription& outputDevice)
{
    // Tracks capture system devices through PulseAudio.
    AudioTrack::SetInputBackendFactory(
        base::BindRepeating([](const AudioDeviceDescription& device)
                                -> std::unique_ptr<streamcore::AudioInputTrack::Delegate> {
            return std::make_unique<streamcore::PulseInputDeviceDelegate>(
                device.uniqueId().toStdString(), device.isInputDevice());
        }));
    AudioTrack::SetTransitionEngine(m_qmlEngine.data());
    m_audioContext->setEngineContext(streamcore::Platform::Current()->GetAudioContext());
    m_audioContextModel->setAudioSystem(streamcore::Platform::Current()->GetAudioSystem());
    // The system service may not be made yet: this makes it, as its
    // creation at start-up would.
    System::Get()->watchAudioDevices();
    // On a later turn, and only while the model is still there: by then the
    // session knows whether it was loaded from a file.
    base::SingleThreadTaskRunner::GetCurrentDefault()->PostTask(FROM_HERE,
        base::BindOnce(
            [](base::WeakPtr<Session> session, AudioDeviceDescription device) {
                if (!session || !session->m_audioContextModel)
                    return;
                session->m_audioContextModel->setIsNewSession(session->isNewSession());
                session->m_audioContextModel->initialize(device);
            },
            GetWeakPtr(), outputDevice));
}

} // namespace Orvo
