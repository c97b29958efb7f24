// Copyright Orvo Studio authors.
#include "camera_extension/test/fake_stream_host.h"

#include <cstring>

#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/task/sequenced_task_runner.h"
#include "base/task/single_thread_task_runner.h"
#include "camera_extension/extension_identity.h"

namespace orvo_vcam::test {

void FakeStreamHost::OnSampleBuffer(cmio::Stream* stream,
                                    scoped_refptr<cmio::SampleBuffer> sample,
                                    uint32_t discontinuity, uint64_t host_time_ns) {
  const gfx::SharedPixelBuffer& image = *sample->image_buffer();
  const size_t luma_bytes = image.stride(0) * image.plane_height(0);
  const size_t chroma_bytes = image.stride(1) * image.plane_height(1);
  sent.push_back(Sent{stream, discontinuity, host_time_ns, image.width(), image.height(),
                      image.plane(0)[0], image.plane(0)[luma_bytes - 1], image.plane(1)[0],
                      image.plane(1)[chroma_bytes - 1], sample->duration(),
                      sample->timing().presentation_time});
  recent.push_back(std::move(sample));
  if (recent.size() > 2)
    recent.pop_front();
}

void FakeStreamHost::OnStreamPropertiesChanged(cmio::Stream* stream,
                                               const cmio::StreamProperties& properties) {
  notified.push_back(Notified{stream, properties});
}

void FakeStreamHost::ConsumeSampleBuffer(cmio::Stream*, scoped_refptr<cmio::Client> client,
                                         cmio::ConsumeCallback callback) {
  requests.push_back(Request{client, base::TimeTicks::Now()});
  Answer answer = default_answer;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  if (answer == Answer::kNever) {
    held_ = std::move(callback);
    return;
  }
  Respond(answer, std::move(callback));
}

void FakeStreamHost::AnswerHeld(Answer answer) {
  if (held_) {
    Respond(answer, std::move(*held_));
    held_.reset();
  }
}

void FakeStreamHost::Respond(Answer answer, cmio::ConsumeCallback callback) {
  scoped_refptr<cmio::SampleBuffer> sample;
  std::optional<cmio::Error> error;
  if (answer == Answer::kSample && !samples_.empty()) {
    sample = samples_.front();
    samples_.pop_front();
  } else if (answer == Answer::kError) {
    error = cmio::Error{-1, "scripted consume error"};
  }
  // Like the platform: the answer arrives later, on its own turn.
  base::SingleThreadTaskRunner::GetCurrentDefault()->PostTask(
      FROM_HERE, base::BindOnce(
                     [](cmio::ConsumeCallback callback, scoped_refptr<cmio::SampleBuffer> sample,
                        std::optional<cmio::Error> error) {
                       std::move(callback).Run(std::move(sample), 1, 0, false, std::move(error));
                     },
                     std::move(callback), std::move(sample), std::move(error)));
}

base::expected<void, cmio::Error> RefusingDevice::AddStream(scoped_refptr<cmio::Stream> stream) {
  int& refusals = stream->direction() == cmio::StreamDirection::kSink ? refuse_sink_additions
                                                                        : refuse_source_additions;
  if (refusals > 0) {
    --refusals;
    return base::unexpected(cmio::Error{-2, "the device refused the stream"});
  }
  return cmio::Device::AddStream(std::move(stream));
}

base::expected<void, cmio::Error> RefusingDevice::RemoveStream(cmio::Stream* stream) {
  if (stream->direction() == cmio::StreamDirection::kSink && refuse_sink_removals > 0) {
    --refuse_sink_removals;
    return base::unexpected(cmio::Error{-3, "the device kept the stream"});
  }
  return cmio::Device::RemoveStream(stream);
}

scoped_refptr<cmio::SampleBuffer> MakeProducerFrame(int width, int height, cmio::Time duration,
                                                    uint8_t mark) {
  auto buffer = gfx::SharedPixelBuffer::Create(1000 + mark, kPixelFormat420v, width, height);
  (*buffer)->writable_plane(0)[0] = mark;
  std::memset((*buffer)->writable_plane(1), 128, (*buffer)->stride(1) * (height / 2));
  return cmio::SampleBuffer::CreateReceived(
      *buffer, cmio::SampleTiming{duration, cmio::Time::Make(0, 1), cmio::Time::Invalid()},
      base::DoNothing());
}

}  // namespace orvo_vcam::test
