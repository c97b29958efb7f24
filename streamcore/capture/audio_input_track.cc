// Copyright Orvo Studio authors.
#include "streamcore/capture/audio_input_track.h"

#include <utility>

#include "base/check.h"
#include "base/logging.h"
#include "base/run_loop.h"
#include "base/task/sequenced_task_runner.h"
#include "media/base/channel_layout_config.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/audio_param.h"
#include "streamcore/webaudio/audio_stream_source_node.h"

namespace streamcore {

namespace {

// Runs `step` with a closure that ends a nested run loop, and waits for it.
// Nestable: the loop runs the main thread's other tasks meanwhile, as the
// callers expect.
template <typename Step>
void RunNested(Step step) {
  base::RunLoop run_loop(base::RunLoop::Type::kNestableTasksAllowed);
  bool done = false;
  step(base::BindOnce(
      [](bool* done, base::RepeatingClosure quit) {
        *done = true;
        quit.Run();
      },
      &done, run_loop.QuitClosure()));
  if (!done)
    run_loop.Run();
}

}  // namespace

const char* ToString(AudioErrorType type) {
  switch (type) {
    case AudioErrorType::kInvalidOutputDeviceParams:
      return "InvalidOutputDeviceParams";
    case AudioErrorType::kAudioEngineNotInitialized:
      return "AudioEngineNotInitialized";
    case AudioErrorType::kFailedToOpenDevice:
      return "FailedToOpenDevice";
    case AudioErrorType::kAudioInputStopped:
      return "AudioInputStopped";
  }
  return "";
}

// static
void AudioInputTrack::SafelyDelete(std::unique_ptr<AudioInputTrack> track) {
  if (!track)
    return;
  switch (track->state_) {
    case State::kOpening:
    case State::kStarting:
    case State::kStopping:
    case State::kClosing:
      // A millisecond keeps the retry from spinning while the backend
      // answers.
      base::SequencedTaskRunner::GetCurrentDefault()->PostDelayedTask(
          FROM_HERE, base::BindOnce(&AudioInputTrack::SafelyDelete, std::move(track)),
          base::Milliseconds(1));
      return;
    case State::kClosed:
    case State::kOpen:
    case State::kRunning:
      return;  // `track` goes here.
  }
}

AudioInputTrack::AudioInputTrack(std::unique_ptr<Delegate> delegate, blink::AudioContext* context)
    : delegate_(std::move(delegate)), context_(context) {
  CHECK(delegate_) << "an input track needs a backend";
}

AudioInputTrack::~AudioInputTrack() {
  if (state_ == State::kRunning) {
    for (ChangeListener& listener : listeners_)
      listener.OnWebAudioInputNodeAboutToBeDestroyed();
    // The backend must stop pushing into the node before it goes.
    RunNested([this](base::OnceClosure done) { delegate_->Stop(std::move(done)); });
  }
  source_node_.reset();
}

void AudioInputTrack::Open(base::OnceCallback<void(std::optional<AudioErrorType>)> done) {
  if (state_ != State::kClosed) {
    std::move(done).Run(AudioErrorType::kFailedToOpenDevice);
    return;
  }
  state_ = State::kOpening;
  std::optional<AudioErrorType> error;
  RunNested([&](base::OnceClosure finished) {
    delegate_->Open(base::BindOnce(
        [](std::optional<AudioErrorType>* error, base::OnceClosure finished,
           std::optional<AudioErrorType> result) {
          *error = result;
          std::move(finished).Run();
        },
        &error, std::move(finished)));
  });
  if (!error) {
    params_ = delegate_->GetAudioParams();
    if (!params_ || !params_->IsValid())
      error = AudioErrorType::kInvalidOutputDeviceParams;
  }
  if (!context_ && !error)
    error = AudioErrorType::kAudioEngineNotInitialized;
  if (error) {
    if (state_ == State::kOpening && params_) {
      // The source did open: give it back before reporting.
      RunNested([this](base::OnceClosure finished) { delegate_->Close(std::move(finished)); });
    }
    state_ = State::kClosed;
    std::move(done).Run(error);
    return;
  }
  state_ = State::kOpen;
  std::move(done).Run(std::nullopt);
}

void AudioInputTrack::Start(base::OnceCallback<void(base::expected<void, std::string>)> done) {
  if (state_ != State::kOpen) {
    std::move(done).Run(base::unexpected(std::string("Device is not ready to start.")));
    return;
  }
  if (!params_ || !params_->IsValid()) {
    std::move(done).Run(base::unexpected(std::string("Invalid audio params.")));
    return;
  }
  state_ = State::kStarting;
  source_node_ = context_->createAudioStreamSource(*params_, media::ChannelLayoutConfig::Stereo());
  source_node_->gain()->setValue(initial_volume_);
  source_node_->SetDelay(delay_);
  ApplyMixingMatrix();
  // The error arrives on the capture thread; the listeners hear it here.
  source_node_->SetAudioErrorCallback(base::BindOnce(
      [](scoped_refptr<base::SequencedTaskRunner> runner, base::WeakPtr<AudioInputTrack> track,
         std::string message) {
        runner->PostTask(
            FROM_HERE, base::BindOnce(&AudioInputTrack::OnSourceError, track, std::move(message)));
      },
      base::SequencedTaskRunner::GetCurrentDefault(), weak_factory_.GetWeakPtr()));
  for (ChangeListener& listener : listeners_)
    listener.OnWebAudioInputNodeCreated(source_node_.get());
  RunNested([this](base::OnceClosure finished) {
    delegate_->Start(source_node_->GetCapturedAudioReceiver(), std::move(finished));
  });
  state_ = State::kRunning;
  std::move(done).Run(base::ok());
}

void AudioInputTrack::Stop(base::OnceCallback<void(base::expected<void, std::string>)> done) {
  if (state_ != State::kRunning) {
    std::move(done).Run(
        base::unexpected(std::string("Cannot stop an audio track that is not started.")));
    return;
  }
  state_ = State::kStopping;
  RunNested([this](base::OnceClosure finished) { delegate_->Stop(std::move(finished)); });
  for (ChangeListener& listener : listeners_)
    listener.OnWebAudioInputNodeAboutToBeDestroyed();
  source_node_.reset();
  state_ = State::kOpen;
  std::move(done).Run(base::ok());
}

void AudioInputTrack::Close(base::OnceClosure done) {
  if (state_ != State::kOpen) {
    LOG(WARNING) << (state_ == State::kClosed ? " Device is already closed"
                                              : " Device is not ready to close");
    return;
  }
  state_ = State::kClosing;
  RunNested([this](base::OnceClosure finished) { delegate_->Close(std::move(finished)); });
  state_ = State::kClosed;
  std::move(done).Run();
}

void AudioInputTrack::AddListener(ChangeListener* listener) {
  CHECK(!listeners_.HasObserver(listener)) << "Observers can only be added once!";
  listeners_.AddObserver(listener);
}

void AudioInputTrack::RemoveListener(ChangeListener* listener) {
  listeners_.RemoveObserver(listener);
}

bool AudioInputTrack::HasListener(ChangeListener* listener) const {
  return listeners_.HasObserver(listener);
}

double AudioInputTrack::ActualVolume() const {
  return source_node_ ? source_node_->gain()->value() : initial_volume_;
}

void AudioInputTrack::SetVolumeAtTime(double volume, double time) {
  if (source_node_)
    source_node_->gain()->setValueAtTime(static_cast<float>(volume), time);
  else
    initial_volume_ = static_cast<float>(volume);
}

void AudioInputTrack::CancelScheduledVolumeValues(double time) {
  if (source_node_)
    source_node_->gain()->cancelScheduledValues(time);
}

void AudioInputTrack::setVolumeValueCurveAtTime(const std::vector<float>& values,
                                                double start,
                                                double duration) {
  if (source_node_)
    source_node_->gain()->setValueCurveAtTime(values, start, duration);
}

void AudioInputTrack::SetDelay(base::TimeDelta delay) {
  delay_ = delay;
  if (source_node_)
    source_node_->SetDelay(delay);
}

void AudioInputTrack::SetConnectionMap(std::map<int, int> connections, bool force_mono) {
  connections_ = std::move(connections);
  force_mono_ = force_mono;
  ApplyMixingMatrix();
}

void AudioInputTrack::ApplyMixingMatrix() {
  if (!source_node_ || !params_)
    return;
  const int captured = params_->channels();
  // Rows: the node's two output channels; columns: the captured channels.
  std::vector<std::vector<float>> matrix(2, std::vector<float>(captured, 0.0f));
  for (int out = 0; out < 2; ++out) {
    int in = captured == 1 ? 0 : out;
    if (auto it = connections_.find(out); it != connections_.end())
      in = it->second;
    else if (force_mono_ && out == 1 && connections_.count(0))
      in = connections_.at(0);
    if (in >= 0 && in < captured)
      matrix[out][in] = 1.0f;
  }
  source_node_->setMixingMatrix(std::move(matrix));
}

void AudioInputTrack::OnSourceError(std::string message) {
  for (ChangeListener& listener : listeners_)
    listener.OnAudioError(message);
}

}  // namespace streamcore
