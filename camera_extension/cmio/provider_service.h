// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_CMIO_PROVIDER_SERVICE_H_
#define CAMERA_EXTENSION_CMIO_PROVIDER_SERVICE_H_

// The platform in front of a provider: it serves the provider's devices on
// a Unix socket (the contract in streamcore/virtual_camera_contract.h) to
// three kinds of client: one that only asks for the device's description
// and sets properties, consumers of the camera stream and the producer of
// the sink stream. It is the StreamHost of the provider's streams: samples
// sent on the camera stream go to every started consumer (socket and in
// process), and the sink's consume requests are answered from the
// producer's buffer queue (at most kVirtualCameraSinkQueueSize samples; a
// producer that sends without a credit loses the frame and gets the
// buffer back at once).
//
// Safety: only peers of our own user are served (SO_PEERCRED), others are
// refused and logged; the socket lives in a 0700 folder of ours. A
// producer's buffer is mapped only after its seals and size are checked;
// each producer may have at most kMaxMappedBuffers mapped; all are unmapped
// when it disconnects. Bad messages are logged and dropped; a client that
// breaks the protocol is disconnected; nothing a client sends ends the
// process.
// Threading: lives on one IO thread (the "platform queue"), which must have
// a FileDescriptorWatcher; StreamHost calls arrive from any thread and are
// posted there.
// Ownership: owned by the process's main; borrows the provider's objects.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/files/file_descriptor_watcher_posix.h"
#include "base/files/file_path.h"
#include "base/files/scoped_file.h"
#include "base/memory/weak_ptr.h"
#include "base/sequence_checker.h"
#include "base/task/single_thread_task_runner.h"
#include "base/types/expected.h"
#include "camera_extension/cmio/provider.h"
#include "camera_extension/cmio/sample_consumer.h"
#include "camera_extension/cmio/stream_host.h"

namespace cmio {

class ProviderService : public StreamHost {
 public:
  // What the platform does with a producer's consume requests; the process
  // takes this from --fault for tests of the sink's retirement.
  enum class ConsumeFault { kNone, kError, kHang };

  struct Options {
    base::FilePath socket_path;
    ConsumeFault consume_fault = ConsumeFault::kNone;
  };

  static constexpr size_t kMaxMappedBuffers = 32;
  static constexpr size_t kMaxConnections = 16;
  // Frames a socket consumer may hold before it is skipped.
  static constexpr size_t kMaxFramesPerConsumer = 4;

  // Makes the socket folder (0700; refuses one that is not ours or is open
  // to others), takes the instance lock beside the socket (another process
  // serving the same path is an error), binds and listens. An error text
  // when any of that fails.
  static base::expected<std::unique_ptr<ProviderService>, std::string> Start(
      scoped_refptr<Provider> provider, Options options);
  ~ProviderService() override;

  // Standing consumers of the camera stream; started at once.
  void AddSampleConsumer(std::unique_ptr<SampleConsumer> consumer);

  // StreamHost:
  void OnStreamAdded(Stream* stream) override;
  void OnStreamRemoved(Stream* stream) override;
  void OnSampleBuffer(Stream* stream, scoped_refptr<SampleBuffer> sample, uint32_t discontinuity,
                      uint64_t host_time_ns) override;
  void OnStreamPropertiesChanged(Stream* stream, const StreamProperties& properties) override;
  void OnScheduledOutputChanged(Stream* stream, uint64_t sequence_number,
                                uint64_t host_time_ns) override;
  void ConsumeSampleBuffer(Stream* stream, scoped_refptr<Client> client,
                           ConsumeCallback callback) override;

 private:
  struct Connection;
  struct QueuedSample {
    scoped_refptr<SampleBuffer> sample;
    uint64_t sequence_number;
  };

  ProviderService(scoped_refptr<Provider> provider, Options options, base::ScopedFD listener);

  void OnAcceptable();
  void OnReadable(uint64_t connection_id);
  void HandleMessage(Connection& connection, std::span<const uint8_t> packet,
                     std::vector<base::ScopedFD> fds);
  void HandleHello(Connection& connection, std::span<const uint8_t> packet);
  void HandleBufferAnnounce(Connection& connection, std::span<const uint8_t> packet,
                            std::vector<base::ScopedFD> fds);
  void HandleFrame(Connection& connection, std::span<const uint8_t> packet);
  void HandleStartStream(Connection& connection);
  void HandleStopStream(Connection& connection);
  void SendDescription(Connection& connection);
  void Disconnect(uint64_t connection_id, const char* why);
  void StopStreamsOf(Connection& connection);
  bool Send(Connection& connection, const void* message, size_t size, int fd = -1);
  void SendStatus(Connection& connection, int32_t status);
  void SendFormat(Connection& connection, Stream* stream);
  void ReleaseProducerBuffer(uint64_t connection_id, uint32_t buffer_id);
  void DeliverSample(scoped_refptr<Stream> stream, scoped_refptr<SampleBuffer> sample,
                     uint32_t discontinuity, uint64_t host_time_ns);
  void NotifyFormat(scoped_refptr<Stream> stream);
  void AnswerConsume(scoped_refptr<Stream> stream, scoped_refptr<Client> client,
                     ConsumeCallback callback);
  void StartLocalConsumers();

  scoped_refptr<Device> device() const;
  scoped_refptr<Stream> FirstStream(StreamDirection direction) const;

  const scoped_refptr<Provider> provider_;
  const Options options_;
  base::ScopedFD listener_;
  base::ScopedFD instance_lock_;  // flock()ed for our lifetime.
  std::unique_ptr<base::FileDescriptorWatcher::Controller> accept_watcher_;
  std::map<uint64_t, std::unique_ptr<Connection>> connections_;
  uint64_t next_connection_id_ = 1;
  std::vector<std::unique_ptr<SampleConsumer>> local_consumers_;
  scoped_refptr<Client> local_client_;
  scoped_refptr<Stream> local_stream_;  // The camera stream local consumers started.
  const scoped_refptr<base::SingleThreadTaskRunner> task_runner_;
  SEQUENCE_CHECKER(sequence_checker_);
  base::WeakPtr<ProviderService> weak_this_;
  base::WeakPtrFactory<ProviderService> weak_factory_{this};
};

}  // namespace cmio

#endif  // CAMERA_EXTENSION_CMIO_PROVIDER_SERVICE_H_
