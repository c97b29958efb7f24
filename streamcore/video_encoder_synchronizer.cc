// Copyright Orvo Studio authors.
#include "streamcore/video_encoder_synchronizer.h"

#include <vector>

#include "base/check.h"
#include "base/check_op.h"
#include "base/logging.h"
#include "base/metrics/histogram_functions.h"
#include "base/trace_event/trace_event.h"

namespace streamcore {

using State = VideoEncoderSynchronizer::StateGuard::State;

// static
const char* VideoEncoderSynchronizer::StateGuard::ToString(State state) {
  switch (state) {
    case State::kWaitingForFirstRegistration: return "WaitingForFirstRegistration";
    case State::kActive: return "Active";
    case State::kShutdown: return "Shutdown";
  }
  return "Unknown";
}

void VideoEncoderSynchronizer::StateGuard::CheckIs(State state) const {
  CHECK(state_ == state) << "Actual state: " << ToString(state_)
                         << ", Expected state: " << ToString(state);
}

VideoEncoderSynchronizer::SynchronizedFrameSinkClient::SynchronizedFrameSinkClient(
    int encoder_client_id, VideoEncoderSynchronizer* synchronizer)
    : encoder_client_id_(encoder_client_id), synchronizer_(synchronizer) {}

VideoEncoderSynchronizer::SynchronizedFrameSinkClient::~SynchronizedFrameSinkClient() {
  DropFrames();
}

void VideoEncoderSynchronizer::SynchronizedFrameSinkClient::OnFrameReady(
    scoped_refptr<TrackedVideoFrame> frame) {
  TRACE_EVENT0("event", "VideoEncoderSynchronizer::client::OnFrameReady");
  frame->frame_tracker()->passed_to_video_encoder_synchronizer();
  const base::TimeDelta timestamp = frame->timestamp();
  {
    base::AutoLock hold(lock_);
    frames_.push_back(std::move(frame));
  }
  if (synchronizer_->OnFrameAvailable(encoder_client_id_, timestamp))
    synchronizer_->WaitForFramesConsumed(timestamp);
}

scoped_refptr<TrackedVideoFrame>
VideoEncoderSynchronizer::SynchronizedFrameSinkClient::DequeFrame() {
  base::AutoLock hold(lock_);
  CHECK(frames_.size() > 0) << "Cannot deque frame, no frame available.";
  scoped_refptr<TrackedVideoFrame> frame = std::move(frames_.front());
  frames_.pop_front();
  frame->frame_tracker()->dequeued_from_video_encoder_synchronizer();
  return frame;
}

std::optional<base::TimeDelta>
VideoEncoderSynchronizer::SynchronizedFrameSinkClient::OldestTimestamp() {
  base::AutoLock hold(lock_);
  if (frames_.empty())
    return std::nullopt;
  return frames_.front()->timestamp();
}

void VideoEncoderSynchronizer::SynchronizedFrameSinkClient::DropFrames() {
  base::AutoLock hold(lock_);
  for (const auto& frame : frames_)
    frame->frame_tracker()->frame_skipped();
  frames_.clear();
}

// static
scoped_refptr<VideoEncoderSynchronizer> VideoEncoderSynchronizer::Create(
    base::TimeDelta keyframe_interval, bool shutdown_on_destruction) {
  return base::WrapRefCounted(
      new VideoEncoderSynchronizer(keyframe_interval, shutdown_on_destruction));
}

VideoEncoderSynchronizer::VideoEncoderSynchronizer(base::TimeDelta keyframe_interval,
                                                   bool shutdown_on_destruction)
    : id_(base::UnguessableToken::Create()),
      keyframe_interval_(keyframe_interval),
      shutdown_on_destruction_(shutdown_on_destruction) {}

VideoEncoderSynchronizer::~VideoEncoderSynchronizer() {
  base::AutoLock hold(lock_);
  if (shutdown_on_destruction_)
    ShutdownLocked();
  CHECK(state_guard_.Is(State::kShutdown))
      << "VideoEncoderSynchronizer destroyed while not in a shutdown state. Actual state: "
      << state_guard_.GetAsString() << " id: " << id_;
}

void VideoEncoderSynchronizer::Shutdown() {
  base::AutoLock hold(lock_);
  ShutdownLocked();
}

void VideoEncoderSynchronizer::ShutdownLocked() {
  state_guard_.Set(State::kShutdown);
  // Wake every encoder thread and the rendering thread; they read the state
  // under the lock and leave.
  for (auto& [id, client] : registered_encoder_clients_)
    client.frame_ready_event->Signal();
  frames_consumed_event_.Signal();
}

VideoEncoderSynchronizer::EncoderClientState& VideoEncoderSynchronizer::CheckedClient(
    int encoder_client_id) {
  auto it = registered_encoder_clients_.find(encoder_client_id);
  CHECK(it != registered_encoder_clients_.end())
      << "Encoder client with id " << encoder_client_id
      << " not registered with VideoEncoderSynchronizer.";
  return it->second;
}

bool VideoEncoderSynchronizer::RegisterEncoderClient(
    int encoder_client_id, scoped_refptr<CapturableFrameSink> frame_sink, FrameSourceID source,
    CapturableFrameSink::MemoryPreference preference, gfx::Size size,
    std::optional<base::TimeDelta> frame_interval) {
  base::AutoLock hold(lock_);
  if (state_guard_.Is(State::kShutdown))
    return false;
  if (state_guard_.Is(State::kWaitingForFirstRegistration))
    state_guard_.Set(State::kActive);
  if (registered_encoder_clients_.contains(encoder_client_id)) {
    LOG(WARNING) << "Encoder client with id " << encoder_client_id
                 << " already registered with VideoEncoderSynchronizer.";
    return false;
  }
  EncoderClientState client;
  client.encoder_client_id = encoder_client_id;
  client.frame_source_id = source;
  client.memory_preference = preference;
  client.frame_size = size;
  if (frame_interval)
    client.min_frame_interval = base::Microseconds(
        static_cast<int64_t>(frame_interval->InMicroseconds() * 0.7));
  client.frame_sink = std::move(frame_sink);
  client.frame_sink_client = std::make_unique<SynchronizedFrameSinkClient>(encoder_client_id, this);
  client.frame_ready_event = std::make_unique<base::WaitableEvent>(
      base::WaitableEvent::ResetPolicy::AUTOMATIC,
      base::WaitableEvent::InitialState::NOT_SIGNALED);
  registered_encoder_clients_.emplace(encoder_client_id, std::move(client));
  return true;
}

bool VideoEncoderSynchronizer::HasRegisteredEncoderClient(int encoder_client_id) const {
  base::AutoLock hold(lock_);
  return registered_encoder_clients_.contains(encoder_client_id);
}

void VideoEncoderSynchronizer::ReleasePendingClaim(EncoderClientState& client) {
  if (!client.frame_pending)
    return;
  CHECK(pending_frames_count_ > 0);
  --pending_frames_count_;
  client.frame_pending = false;
  if (pending_frames_count_ == 0)
    frames_consumed_event_.Signal();
}

void VideoEncoderSynchronizer::UnregisterEncoderClient(int encoder_client_id) {
  TRACE_EVENT1("event", "VideoEncoderSynchronizer::UnregisterEncoderClient", "encoder_client_id",
               encoder_client_id);
  SynchronizedFrameSinkClient* to_disconnect = nullptr;
  {
    base::AutoLock hold(lock_);
    CHECK(!state_guard_.Is(State::kWaitingForFirstRegistration))
        << "Cannot unregister encoder client from VideoEncoderSynchronizer while waiting for "
           "registration. No encoder clients should be registered at this point.";
    EncoderClientState& client = CheckedClient(encoder_client_id);
    client.unregistered = true;
    ReleasePendingClaim(client);
    if (client.attached)
      to_disconnect = client.frame_sink_client.get();
  }
  // Detaching takes the capturable frame sink's lock: never under `lock_`.
  if (to_disconnect)
    to_disconnect->Disconnect();
  base::AutoLock hold(lock_);
  CheckedClient(encoder_client_id);
  registered_encoder_clients_.erase(encoder_client_id);
}

VideoEncoderSynchronizer::NextFrame VideoEncoderSynchronizer::WaitForNextFrame(
    int encoder_client_id, bool& shutdown, std::optional<base::TimeDelta> max_wait) {
  TRACE_EVENT0("event", "VideoEncoderSynchronizer::WaitForNextFrame");
  shutdown = false;
  base::WaitableEvent* frame_ready = nullptr;
  struct Attachment {
    scoped_refptr<CapturableFrameSink> sink;
    SynchronizedFrameSinkClient* client;
    FrameSourceID source;
    CapturableFrameSink::MemoryPreference preference;
    gfx::Size size;
    std::optional<base::TimeDelta> min_interval;
  };
  std::optional<Attachment> attachment;
  // Under the lock: the client, or null (and `shutdown`) after shutdown. A
  // client that fell out of the blocks starts again here with a key-frame
  // block for everyone, as a newcomer does.
  auto active_client = [this, encoder_client_id, &shutdown]() -> EncoderClientState* {
    if (state_guard_.Is(State::kShutdown)) {
      shutdown = true;
      return nullptr;
    }
    state_guard_.CheckIs(State::kActive);
    EncoderClientState& client = CheckedClient(encoder_client_id);
    if (client.lagging) {
      client.lagging = false;
      client.gop_started = false;
      client.frame_sink_client->DropFrames();
      force_keyframe_next_block_ = true;
    }
    return &client;
  };
  {
    base::AutoLock hold(lock_);
    EncoderClientState* found = active_client();
    if (!found)
      return {};
    EncoderClientState& client = *found;
    if (!client.attached) {
      force_keyframe_next_block_ = true;
      client.attached = true;
      attachment = Attachment{client.frame_sink,        client.frame_sink_client.get(),
                              client.frame_source_id,   client.memory_preference,
                              client.frame_size,        client.min_frame_interval};
    }
    frame_ready = client.frame_ready_event.get();
  }
  if (attachment) {
    TRACE_EVENT0("event", "VideoEncoderSynchronizer::WaitForNextFrame::AttachClient");
    attachment->sink->AttachCaptureClient(attachment->client, attachment->source,
                                          attachment->preference, attachment->size,
                                          attachment->min_interval, /*reset_intervals=*/true);
  }
  const base::TimeTicks deadline =
      max_wait ? base::TimeTicks::Now() + *max_wait : base::TimeTicks::Max();
  while (true) {
    TRACE_EVENT0("event", "VideoEncoderSynchronizer::WaitForNextFrameIter");
    if (max_wait) {
      const base::TimeDelta remaining = deadline - base::TimeTicks::Now();
      if (remaining <= base::TimeDelta() || !frame_ready->TimedWait(remaining))
        return {};
    } else {
      frame_ready->Wait();
    }
    base::AutoLock hold(lock_);
    EncoderClientState* found = active_client();
    if (!found)
      return {};
    EncoderClientState& client = *found;
    // A wake whose block was taken back (the client lagged) has no frame.
    if (!client.frame_pending)
      continue;
    scoped_refptr<TrackedVideoFrame> frame = client.frame_sink_client->DequeFrame();
    const bool key_frame = client.next_frame_is_keyframe;
    if (key_frame)
      client.gop_started = true;
    client.next_frame_is_keyframe = false;
    ReleasePendingClaim(client);
    if (!client.gop_started) {
      frame->frame_tracker()->frame_skipped();
      continue;
    }
    return {std::move(frame), key_frame};
  }
}

bool VideoEncoderSynchronizer::OnFrameAvailable(int encoder_client_id, base::TimeDelta timestamp) {
  TRACE_EVENT2("event", "VideoEncoderSynchronizer::OnFrameAvailable", "encoder_client_id",
               encoder_client_id, "timestamp", timestamp.InMicroseconds());
  base::AutoLock hold(lock_);
  if (state_guard_.Is(State::kShutdown))
    return false;
  EncoderClientState& notifying = CheckedClient(encoder_client_id);
  if (notifying.lagging) {
    // It takes part in no block until it rejoins: keep nothing for it.
    notifying.frame_sink_client->DropFrames();
    return false;
  }

  bool potential = !registered_encoder_clients_.empty();
  int other_clients_with_frames = 0;
  std::optional<base::TimeDelta> first_other_timestamp;
  std::vector<EncoderClientState*> clients_to_send_frames;
  for (auto& [id, client] : registered_encoder_clients_) {
    if (client.unregistered || client.lagging)
      continue;
    const std::optional<base::TimeDelta> other_timestamp =
        client.frame_sink_client->OldestTimestamp();
    if (!other_timestamp) {
      potential = false;
      continue;
    }
    ++other_clients_with_frames;
    if (*other_timestamp == timestamp) {
      potential = false;
      continue;
    }
    if (!first_other_timestamp)
      first_other_timestamp = other_timestamp;
    CHECK(other_timestamp.value() < timestamp)
        << "Encoder client with id " << id
        << " has a frame with a timestamp greater than the notifying encoder client id "
        << encoder_client_id << ".";
    CHECK(first_other_timestamp.value() == other_timestamp.value())
        << "Encoder clients have out of sync frames. Encoder client id " << id
        << " has a frame with timestamp " << *other_timestamp
        << " which is different from other encoder clients with timestamp "
        << *first_other_timestamp << ". Latest frame timestamp is " << timestamp
        << " from encoder client id " << encoder_client_id << ".";
    clients_to_send_frames.push_back(&client);
  }
  if (clients_to_send_frames.empty())
    return false;

  const bool requires_keyframe = !last_key_frame_block_timestamp_ ||
                                 timestamp - *last_key_frame_block_timestamp_ >= keyframe_interval_;
  const bool is_keyframe_block = potential && (requires_keyframe || force_keyframe_next_block_);
  if (is_keyframe_block) {
    last_key_frame_block_timestamp_ = timestamp;
    force_keyframe_next_block_ = false;
  }
  frames_consumed_event_.Reset();
  CHECK(pending_frames_count_ == 0);
  pending_frames_count_ = clients_to_send_frames.size();
  for (EncoderClientState* client : clients_to_send_frames) {
    client->frame_pending = true;
    client->next_frame_is_keyframe = is_keyframe_block;
    client->frame_ready_event->Signal();
  }
  return true;
}

void VideoEncoderSynchronizer::WaitForFramesConsumed(base::TimeDelta timestamp) {
  TRACE_EVENT1("event", "VideoEncoderSynchronizer::client::WaitForFramesConsumed", "timestamp",
               timestamp.InMicroseconds());
  const base::TimeTicks start = base::TimeTicks::Now();
  if (!frames_consumed_event_.TimedWait(kMaxWaitForFramesConsumed)) {
    base::AutoLock hold(lock_);
    if (pending_frames_count_ > 0 && !state_guard_.Is(State::kShutdown)) {
      for (auto& [id, client] : registered_encoder_clients_) {
        if (!client.frame_pending)
          continue;
        LOG(WARNING) << "Encoder client " << id << " did not take its frame within "
                     << kMaxWaitForFramesConsumed.InMilliseconds()
                     << " ms; it leaves the synchronised blocks until it waits again.";
        client.lagging = true;
        client.frame_pending = false;
        client.frame_sink_client->DropFrames();
      }
      pending_frames_count_ = 0;
      frames_consumed_event_.Signal();
    }
  }
  base::UmaHistogramCustomMicrosecondsTimes(
      "streamcore.VideoEncoderSynchronizerWaitForFramesConsumedMicro",
      base::TimeTicks::Now() - start, base::Microseconds(1), base::Seconds(1), 50);
}

}  // namespace streamcore
