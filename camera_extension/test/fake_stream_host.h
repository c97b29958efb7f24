// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_TEST_FAKE_STREAM_HOST_H_
#define CAMERA_EXTENSION_TEST_FAKE_STREAM_HOST_H_

// The platform's side of the device's streams for unit tests: it records
// what the device sends and notifies, and answers the sink's consume
// requests from a script (samples, errors, empty answers, or no answer at
// all), each answer posted to the current sequence like the real platform.
// Threading: the test's main thread (with all of the device's queues).

#include <deque>
#include <optional>
#include <vector>

#include "base/time/time.h"
#include "camera_extension/cmio/device.h"
#include "camera_extension/cmio/pixel_buffer_pool.h"
#include "camera_extension/cmio/stream_host.h"

namespace orvo_vcam::test {

class FakeStreamHost : public cmio::StreamHost {
 public:
  // What a sent sample showed; the sample itself is let go at once, as a
  // client would, so the pool gets its buffers back.
  struct Sent {
    cmio::Stream* stream;
    uint32_t discontinuity;
    uint64_t host_time_ns;
    int width, height;
    uint8_t luma_first, luma_last, chroma_first, chroma_last;
    cmio::Time duration;
    cmio::Time presentation_time;
  };
  struct Notified {
    cmio::Stream* stream;
    cmio::StreamProperties properties;
  };
  enum class Answer { kSample, kError, kEmpty, kNever };
  struct Request {
    scoped_refptr<cmio::Client> client;
    base::TimeTicks at;
  };

  // Answers the next consume request: a sample (from `samples`, else an
  // empty answer), an error, an empty answer or nothing (held forever).
  void QueueAnswer(Answer answer) { answers_.push_back(answer); }
  void QueueSample(scoped_refptr<cmio::SampleBuffer> sample) { samples_.push_back(sample); }
  // Answers a request held with kNever.
  void AnswerHeld(Answer answer);

  std::vector<Sent> sent;
  // The two samples sent last, still held (a client reading them).
  std::deque<scoped_refptr<cmio::SampleBuffer>> recent;
  std::vector<Notified> notified;
  std::vector<Request> requests;
  std::vector<cmio::Stream*> added;
  std::vector<cmio::Stream*> removed;
  // The answer to requests beyond the script.
  Answer default_answer = Answer::kEmpty;

  // cmio::StreamHost:
  void OnStreamAdded(cmio::Stream* stream) override { added.push_back(stream); }
  void OnStreamRemoved(cmio::Stream* stream) override { removed.push_back(stream); }
  void OnSampleBuffer(cmio::Stream* stream, scoped_refptr<cmio::SampleBuffer> sample,
                      uint32_t discontinuity, uint64_t host_time_ns) override;
  void OnStreamPropertiesChanged(cmio::Stream* stream,
                                 const cmio::StreamProperties& properties) override;
  void OnScheduledOutputChanged(cmio::Stream*, uint64_t, uint64_t) override {}
  void ConsumeSampleBuffer(cmio::Stream* stream, scoped_refptr<cmio::Client> client,
                           cmio::ConsumeCallback callback) override;

 private:
  void Respond(Answer answer, cmio::ConsumeCallback callback);

  std::deque<Answer> answers_;
  std::deque<scoped_refptr<cmio::SampleBuffer>> samples_;
  std::optional<cmio::ConsumeCallback> held_;
};

// A device whose stream removals or additions fail on request (a platform
// that refuses them), for the republish and rebuild paths.
class RefusingDevice : public cmio::Device {
 public:
  using cmio::Device::Device;
  int refuse_sink_removals = 0;
  int refuse_sink_additions = 0;
  int refuse_source_additions = 0;

  base::expected<void, cmio::Error> AddStream(scoped_refptr<cmio::Stream> stream) override;
  base::expected<void, cmio::Error> RemoveStream(cmio::Stream* stream) override;

 private:
  ~RefusingDevice() override = default;
};

// A producer frame of `width` x `height` whose first luma byte is `mark`,
// lasting `duration`.
scoped_refptr<cmio::SampleBuffer> MakeProducerFrame(int width, int height, cmio::Time duration,
                                                    uint8_t mark);

}  // namespace orvo_vcam::test

#endif  // CAMERA_EXTENSION_TEST_FAKE_STREAM_HOST_H_
