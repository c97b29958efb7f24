// Copyright Orvo Studio authors.
#include "streamcore/webaudio/panner_handler.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/check.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"
#include "streamcore/webaudio/audio_listener.h"
#include "streamcore/webaudio/audio_node_input.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/base_audio_context.h"
#include "streamcore/webaudio/deferred_task_handler.h"

namespace blink {

namespace {

constexpr unsigned kMinimumOutputChannels = 1;
constexpr unsigned kMaximumOutputChannels = 2;
constexpr unsigned kQuantumFrames = DeferredTaskHandler::RenderQuantumFrames();

// Single precision, as the angle computation is specified.
constexpr float kRadiansToDegrees = 57.295776f;

AudioListener* ListenerOf(AudioHandler& handler) {
  return handler.Context() ? handler.Context()->listener() : nullptr;
}

// Control-rate parameters hold one value a quantum; audio-rate ones are
// read at their final value.
float CurrentValue(AudioParamHandler& param) {
  return param.GetAutomationRate() == AutomationRate::kControl ? param.Value() : param.FinalValue();
}

}  // namespace

PannerHandler::PannerHandler(AudioNode& node,
                             AudioParamHandler& position_x,
                             AudioParamHandler& position_y,
                             AudioParamHandler& position_z,
                             AudioParamHandler& orientation_x,
                             AudioParamHandler& orientation_y,
                             AudioParamHandler& orientation_z)
    : AudioHandler(kNodeTypePanner, node),
      listener_(ListenerOf(*this)),
      position_x_(&position_x),
      position_y_(&position_y),
      position_z_(&position_z),
      orientation_x_(&orientation_x),
      orientation_y_(&orientation_y),
      orientation_z_(&orientation_z) {
  AddClampedStereoInputAndOutput();
  Initialize();
}

PannerHandler::~PannerHandler() {
  Uninitialize();
}

// static
scoped_refptr<PannerHandler> PannerHandler::Create(AudioNode& node,
                                                   AudioParamHandler& position_x,
                                                   AudioParamHandler& position_y,
                                                   AudioParamHandler& position_z,
                                                   AudioParamHandler& orientation_x,
                                                   AudioParamHandler& orientation_y,
                                                   AudioParamHandler& orientation_z) {
  return base::WrapRefCounted(
      new PannerHandler(node, position_x, position_y, position_z, orientation_x, orientation_y, orientation_z));
}

void PannerHandler::Initialize() {
  if (IsInitialized()) {
    return;
  }
  {
    std::lock_guard<std::mutex> locked(process_lock_);
    SetBackend(Panner::Create(panning_model_, static_cast<float>(ContextSampleRate()), kQuantumFrames,
                              listener_ ? base::WrapRefCounted(listener_->HrtfDatabaseLoader()) : nullptr));
  }
  if (listener_) {
    listener_->AddPanner(*this);
  }
  AudioHandler::Initialize();
}

void PannerHandler::Uninitialize() {
  if (!IsInitialized()) {
    return;
  }
  {
    std::lock_guard<std::mutex> locked(process_lock_);
    SetBackend(nullptr);
  }
  // Without a context (an orphan outliving it) the listener is gone too.
  if (listener_ && Context()) {
    listener_->RemovePanner(*this);
  }
  AudioHandler::Uninitialize();
}

void PannerHandler::Process(uint32_t frames_to_process) {
  AudioBus* destination = Output(0).Bus();
  std::unique_lock<std::mutex> locked(process_lock_, std::try_to_lock);
  // A setter is running: one silent quantum rather than a wait.
  if (!locked.owns_lock() || !IsInitialized() || !panner_ || !listener_) {
    destination->Zero();
    return;
  }
  const AudioBus* source = Input(0).Bus();
  if (!source) {
    destination->Zero();
    return;
  }
  if (bypass()) {
    PassInputThrough();
    return;
  }
  if (!listener_->ListenerLock().Try()) {
    destination->Zero();  // The listener is being moved.
    return;
  }
  if (panning_model_ == Panner::kHRTF && Context() && !Context()->HasRealtimeConstraint()) {
    // Without a deadline the database is worth waiting for.
    listener_->WaitForHRTFDatabaseLoaderThreadCompletion();
  }
  if ((HasSampleAccurateValues() || listener_->HasSampleAccurateValues()) &&
      (IsAudioRate() || listener_->IsAudioRate())) {
    ProcessSampleAccurateValues(destination, source, frames_to_process);
  } else {
    UpdateDirtyState();
    double azimuth;
    double elevation;
    AzimuthElevation(&azimuth, &elevation);
    panner_->Pan(azimuth, elevation, source, destination, frames_to_process, InternalChannelInterpretation());
    destination->CopyWithGainFrom(*destination, DistanceConeGain());
  }
  listener_->ListenerLock().Release();
}

void PannerHandler::ProcessSampleAccurateValues(AudioBus* destination,
                                                const AudioBus* source,
                                                uint32_t frames_to_process) {
  CHECK(frames_to_process <= GetDeferredTaskHandler().RenderQuantumFrames())
      << "frames_to_process <= GetDeferredTaskHandler().RenderQuantumFrames()";
  float panner_x[kQuantumFrames];
  float panner_y[kQuantumFrames];
  float panner_z[kQuantumFrames];
  float orientation_x[kQuantumFrames];
  float orientation_y[kQuantumFrames];
  float orientation_z[kQuantumFrames];
  position_x_->CalculateSampleAccurateValues(panner_x, frames_to_process);
  position_y_->CalculateSampleAccurateValues(panner_y, frames_to_process);
  position_z_->CalculateSampleAccurateValues(panner_z, frames_to_process);
  orientation_x_->CalculateSampleAccurateValues(orientation_x, frames_to_process);
  orientation_y_->CalculateSampleAccurateValues(orientation_y, frames_to_process);
  orientation_z_->CalculateSampleAccurateValues(orientation_z, frames_to_process);
  const float* listener_x = listener_->GetPositionXValues(frames_to_process);
  const float* listener_y = listener_->GetPositionYValues(frames_to_process);
  const float* listener_z = listener_->GetPositionZValues(frames_to_process);
  const float* forward_x = listener_->GetForwardXValues(frames_to_process);
  const float* forward_y = listener_->GetForwardYValues(frames_to_process);
  const float* forward_z = listener_->GetForwardZValues(frames_to_process);
  const float* up_x = listener_->GetUpXValues(frames_to_process);
  const float* up_y = listener_->GetUpYValues(frames_to_process);
  const float* up_z = listener_->GetUpZValues(frames_to_process);

  double azimuth[kQuantumFrames];
  double elevation[kQuantumFrames];
  float gain[kQuantumFrames];
  for (unsigned k = 0; k < frames_to_process; ++k) {
    const Vector3 position{panner_x[k], panner_y[k], panner_z[k]};
    const Vector3 orientation{orientation_x[k], orientation_y[k], orientation_z[k]};
    const Vector3 listener_position{listener_x[k], listener_y[k], listener_z[k]};
    CalculateAzimuthElevation(&azimuth[k], &elevation[k], position, listener_position,
                              {forward_x[k], forward_y[k], forward_z[k]}, {up_x[k], up_y[k], up_z[k]});
    gain[k] = CalculateDistanceConeGain(position, orientation, listener_position);
  }
  // Kept for the quanta after the automation has ended.
  if (frames_to_process > 0) {
    cached_azimuth_ = azimuth[frames_to_process - 1];
    cached_elevation_ = elevation[frames_to_process - 1];
    cached_distance_cone_gain_ = gain[frames_to_process - 1];
  }
  panner_->PanWithSampleAccurateValues(azimuth, elevation, source, destination, frames_to_process,
                                       InternalChannelInterpretation());
  destination->CopyWithSampleAccurateGainValuesFrom(*destination, gain, frames_to_process);
}

void PannerHandler::ProcessOnlyAudioParams(uint32_t frames_to_process) {
  std::unique_lock<std::mutex> locked(process_lock_, std::try_to_lock);
  if (!locked.owns_lock()) {
    return;
  }
  // Silent input: the timelines still advance.
  float scratch[kQuantumFrames];
  const unsigned frames = std::min<uint32_t>(frames_to_process, kQuantumFrames);
  for (AudioParamHandler* param : Params()) {
    param->CalculateSampleAccurateValues(scratch, frames);
  }
}

bool PannerHandler::HasSampleAccurateValues() const {
  for (AudioParamHandler* param : Params()) {
    if (param->HasSampleAccurateValues()) {
      return true;
    }
  }
  return false;
}

bool PannerHandler::IsAudioRate() const {
  for (AudioParamHandler* param : Params()) {
    if (param->GetAutomationRate() == AutomationRate::kAudio) {
      return true;
    }
  }
  return false;
}

void PannerHandler::UpdateDirtyState() {
  const Vector3 position = GetPosition();
  const Vector3 orientation = Orientation();
  if (position != last_position_ || orientation != last_orientation_) {
    last_position_ = position;
    last_orientation_ = orientation;
    MarkPannerAsDirty(kAzimuthElevationDirty | kDistanceConeGainDirty);
  }
}

void PannerHandler::AzimuthElevation(double* out_azimuth, double* out_elevation) {
  if (IsAzimuthElevationDirty() || listener_->IsListenerDirty()) {
    CalculateAzimuthElevation(&cached_azimuth_, &cached_elevation_, GetPosition(), listener_->GetPosition(),
                              listener_->Orientation(), listener_->UpVector());
    is_azimuth_elevation_dirty_.store(false, std::memory_order_relaxed);
  }
  *out_azimuth = cached_azimuth_;
  *out_elevation = cached_elevation_;
}

float PannerHandler::DistanceConeGain() {
  if (IsDistanceConeGainDirty() || listener_->IsListenerDirty()) {
    cached_distance_cone_gain_ = CalculateDistanceConeGain(GetPosition(), Orientation(), listener_->GetPosition());
    is_distance_cone_gain_dirty_.store(false, std::memory_order_relaxed);
  }
  return cached_distance_cone_gain_;
}

// static
void PannerHandler::CalculateAzimuthElevation(double* out_azimuth,
                                              double* out_elevation,
                                              const Vector3& position,
                                              const Vector3& listener_position,
                                              const Vector3& listener_forward,
                                              const Vector3& listener_up) {
  // A source at the listener's position is straight ahead.
  Vector3 source_listener;
  if (!(position - listener_position).GetNormalized(&source_listener)) {
    *out_azimuth = 0;
    *out_elevation = 0;
    return;
  }
  Vector3 listener_right = listener_forward.Cross(listener_up);
  listener_right.GetNormalized(&listener_right);
  Vector3 listener_forward_norm = listener_forward;
  listener_forward_norm.GetNormalized(&listener_forward_norm);
  const Vector3 up = listener_right.Cross(listener_forward_norm);

  // The source projected onto the listener's horizontal plane.
  const float up_projection = source_listener.Dot(up);
  Vector3 projected_source = source_listener - up * up_projection;
  projected_source.GetNormalized(&projected_source);

  float azimuth = kRadiansToDegrees * std::acos(std::clamp(projected_source.Dot(listener_right), -1.0f, 1.0f));
  if (!std::isfinite(azimuth)) {
    azimuth = 0;
  }
  if (projected_source.Dot(listener_forward_norm) < 0) {
    azimuth = 360 - azimuth;
  }
  // Relative to straight ahead rather than to the right.
  azimuth = azimuth >= 0 && azimuth <= 270 ? 90 - azimuth : 450 - azimuth;
  *out_azimuth = azimuth;

  double elevation = 90 - Vector3::AngleInDegrees(source_listener, up);
  if (!std::isfinite(elevation)) {
    elevation = 0;
  }
  if (elevation > 90) {
    elevation = 180 - elevation;
  } else if (elevation < -90) {
    elevation = -180 - elevation;
  }
  *out_elevation = elevation;
}

float PannerHandler::CalculateDistanceConeGain(const Vector3& position,
                                               const Vector3& orientation,
                                               const Vector3& listener_position) const {
  const double distance = (position - listener_position).Length();
  return static_cast<float>(distance_effect_.Gain(distance) *
                            cone_effect_.Gain(position, orientation, listener_position));
}

Vector3 PannerHandler::GetPosition() const {
  return {CurrentValue(*position_x_), CurrentValue(*position_y_), CurrentValue(*position_z_)};
}

Vector3 PannerHandler::Orientation() const {
  return {CurrentValue(*orientation_x_), CurrentValue(*orientation_y_), CurrentValue(*orientation_z_)};
}

std::array<AudioParamHandler*, 6> PannerHandler::Params() const {
  return {position_x_.get(), position_y_.get(), position_z_.get(),
          orientation_x_.get(), orientation_y_.get(), orientation_z_.get()};
}

void PannerHandler::MarkPannerAsDirty(unsigned flags) {
  if (flags & kAzimuthElevationDirty) {
    is_azimuth_elevation_dirty_.store(true, std::memory_order_relaxed);
  }
  if (flags & kDistanceConeGainDirty) {
    is_distance_cone_gain_dirty_.store(true, std::memory_order_relaxed);
  }
}

void PannerHandler::SetPosition(float x, float y, float z) {
  std::lock_guard<std::mutex> locked(process_lock_);
  const double now = ContextCurrentTime();
  position_x_->Timeline().SetValueAtTime(x, now);
  position_y_->Timeline().SetValueAtTime(y, now);
  position_z_->Timeline().SetValueAtTime(z, now);
  MarkPannerAsDirty(kAzimuthElevationDirty | kDistanceConeGainDirty);
}

void PannerHandler::SetOrientation(float x, float y, float z) {
  std::lock_guard<std::mutex> locked(process_lock_);
  const double now = ContextCurrentTime();
  orientation_x_->Timeline().SetValueAtTime(x, now);
  orientation_y_->Timeline().SetValueAtTime(y, now);
  orientation_z_->Timeline().SetValueAtTime(z, now);
  MarkPannerAsDirty(kDistanceConeGainDirty);
}

std::string PannerHandler::PanningModel() const {
  switch (panning_model_) {
    case Panner::kEqualPower:
      return "equalpower";
    case Panner::kHRTF:
      return "HRTF";
  }
  CHECK(false) << "PanningModel";
  return "";
}

void PannerHandler::SetPanningModel(const std::string& model) {
  if (model == "equalpower") {
    SetPanningModel(Panner::kEqualPower);
  } else if (model == "HRTF") {
    SetPanningModel(Panner::kHRTF);
  } else {
    LOG(ERROR) << "SetPanningModel: unknown panning model " << model;
  }
}

void PannerHandler::SetPanningModel(unsigned model) {
  base::UmaHistogramExactLinear("WebAudio.PannerNode.PanningModel", static_cast<int>(model), 2);
  const float sample_rate = static_cast<float>(ContextSampleRate());
  if (model == Panner::kHRTF && listener_) {
    listener_->CreateAndLoadHRTFDatabaseLoader(sample_rate);
  }
  if (panner_ && model == panning_model_) {
    return;
  }
  DeferredTaskHandler::GraphAutoLocker graph_locker(GetDeferredTaskHandler());
  std::lock_guard<std::mutex> locked(process_lock_);
  SetBackend(Panner::Create(model, sample_rate, kQuantumFrames,
                            listener_ ? base::WrapRefCounted(listener_->HrtfDatabaseLoader()) : nullptr));
  panning_model_ = model;
}

std::string PannerHandler::DistanceModel() const {
  switch (distance_model_) {
    case DistanceEffect::kModelLinear:
      return "linear";
    case DistanceEffect::kModelInverse:
      return "inverse";
    case DistanceEffect::kModelExponential:
      return "exponential";
  }
  CHECK(false) << "DistanceModel";
  return "";
}

void PannerHandler::SetDistanceModel(const std::string& model) {
  if (model == "linear") {
    SetDistanceModel(DistanceEffect::kModelLinear);
  } else if (model == "inverse") {
    SetDistanceModel(DistanceEffect::kModelInverse);
  } else if (model == "exponential") {
    SetDistanceModel(DistanceEffect::kModelExponential);
  }
}

void PannerHandler::SetDistanceModel(unsigned model) {
  CHECK(model <= DistanceEffect::kModelExponential) << "SetDistanceModel";
  if (model == distance_model_) {
    return;
  }
  std::lock_guard<std::mutex> locked(process_lock_);
  distance_model_ = model;
  distance_effect_.SetModel(static_cast<DistanceEffect::ModelType>(model));
  MarkPannerAsDirty(kDistanceConeGainDirty);
}

template <typename Effect>
void PannerHandler::SetEffectValue(Effect& effect,
                                   double value,
                                   double (Effect::*get)() const,
                                   void (Effect::*set)(double)) {
  if ((effect.*get)() == value) {
    return;
  }
  std::lock_guard<std::mutex> locked(process_lock_);
  (effect.*set)(value);
  MarkPannerAsDirty(kDistanceConeGainDirty);
}

void PannerHandler::SetRefDistance(double distance) {
  SetEffectValue(distance_effect_, distance, &DistanceEffect::RefDistance, &DistanceEffect::SetRefDistance);
}

void PannerHandler::SetMaxDistance(double distance) {
  SetEffectValue(distance_effect_, distance, &DistanceEffect::MaxDistance, &DistanceEffect::SetMaxDistance);
}

void PannerHandler::SetRolloffFactor(double factor) {
  SetEffectValue(distance_effect_, factor, &DistanceEffect::RolloffFactor, &DistanceEffect::SetRolloffFactor);
}

void PannerHandler::SetConeInnerAngle(double angle) {
  SetEffectValue(cone_effect_, angle, &ConeEffect::InnerAngle, &ConeEffect::SetInnerAngle);
}

void PannerHandler::SetConeOuterAngle(double angle) {
  SetEffectValue(cone_effect_, angle, &ConeEffect::OuterAngle, &ConeEffect::SetOuterAngle);
}

void PannerHandler::SetConeOuterGain(double gain) {
  SetEffectValue(cone_effect_, gain, &ConeEffect::OuterGain, &ConeEffect::SetOuterGain);
}

void PannerHandler::SetBackend(std::unique_ptr<Panner> panner) {
  panner_ = std::move(panner);
  requires_tail_processing_.store(panner_ ? panner_->RequiresTailProcessing() : true, std::memory_order_relaxed);
  tail_time_.store(panner_ ? panner_->TailTime() : 0, std::memory_order_relaxed);
  latency_time_.store(panner_ ? panner_->LatencyTime() : 0, std::memory_order_relaxed);
}

bool PannerHandler::RequiresTailProcessing() const {
  return requires_tail_processing_.load(std::memory_order_relaxed);
}

double PannerHandler::TailTime() const {
  return tail_time_.load(std::memory_order_relaxed);
}

double PannerHandler::LatencyTime() const {
  return latency_time_.load(std::memory_order_relaxed);
}

void PannerHandler::SetChannelCount(unsigned channel_count) {
  CHECK(channel_count >= kMinimumOutputChannels) << "channel_count >= kMinimumOutputChannels";
  CHECK(channel_count <= kMaximumOutputChannels) << "channel_count <= kMaximumOutputChannels";
  AudioHandler::SetChannelCount(channel_count);
}

void PannerHandler::SetChannelCountMode(ChannelCountMode mode) {
  CHECK(mode != ChannelCountMode::kMax) << "Panner: 'max' is not allowed.";
  AudioHandler::SetChannelCountMode(mode);
}

}  // namespace blink
