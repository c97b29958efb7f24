// Copyright Orvo Studio authors.
#ifndef SERVICES_AUDIO_STREAM_FACTORY_RECEIVER_H_
#define SERVICES_AUDIO_STREAM_FACTORY_RECEIVER_H_

// The receiving end of a stream-factory connection: a client makes one, hands
// it to the service's binder and then opens streams through it. Unbound until
// the service has bound it (an unbound receiver opens nothing).
// Threading: bound and used on any thread; binding is a single pointer
// publication.

#include <atomic>
#include <memory>

#include "base/memory/ref_counted.h"

namespace audio {

class StreamFactory;

class StreamFactoryReceiver : public base::RefCountedThreadSafe<StreamFactoryReceiver> {
 public:
  StreamFactoryReceiver() = default;
  StreamFactoryReceiver(const StreamFactoryReceiver&) = delete;
  StreamFactoryReceiver& operator=(const StreamFactoryReceiver&) = delete;

  // By the service; the factory must outlive every receiver bound to it.
  void Bind(StreamFactory* factory) { factory_.store(factory, std::memory_order_release); }
  // Null until bound.
  StreamFactory* factory() const { return factory_.load(std::memory_order_acquire); }

 private:
  friend class base::RefCountedThreadSafe<StreamFactoryReceiver>;
  ~StreamFactoryReceiver() = default;

  std::atomic<StreamFactory*> factory_{nullptr};
};

}  // namespace audio

#endif  // SERVICES_AUDIO_STREAM_FACTORY_RECEIVER_H_
