// Copyright Orvo Studio authors.
#include "camera_extension/cmio/provider_service.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <optional>

#include "base/functional/bind.h"
#include "base/json/json_writer.h"
#include "base/logging.h"
#include "base/posix/eintr_wrapper.h"
#include "base/posix/unix_domain_socket.h"
#include "base/values.h"
#include "streamcore/virtual_camera_contract.h"

namespace cmio {

namespace {

namespace vcam = streamcore::vcam;

// Announced buffer ids a consumer is assumed to keep mapped; a consumer
// keeps at least this many (it evicts the oldest beyond twice as many).
constexpr size_t kAnnouncedIdsPerConsumer = 64;

std::string FourCC(uint32_t code) {
  std::string text(4, ' ');
  for (int i = 0; i < 4; ++i)
    text[i] = static_cast<char>((code >> (8 * (3 - i))) & 0xff);
  return text;
}

std::string TimeText(const Time& time) {
  return std::to_string(time.value) + "/" + std::to_string(time.timescale);
}

base::expected<void, std::string> EnsurePrivateDirectory(const base::FilePath& directory) {
  if (mkdir(directory.value().c_str(), 0700) != 0 && errno != EEXIST)
    return base::unexpected("cannot make " + directory.value() + ": " + strerror(errno));
  struct stat info;
  if (lstat(directory.value().c_str(), &info) != 0)
    return base::unexpected("cannot inspect " + directory.value());
  // Anything else could be another user's folder, or a link to one, in which
  // they would see or replace our socket.
  if (!S_ISDIR(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & 077) != 0)
    return base::unexpected(directory.value() + " is not a private folder of ours");
  return base::ok();
}

}  // namespace

struct ProviderService::Connection {
  uint64_t id = 0;
  base::ScopedFD fd;
  std::unique_ptr<base::FileDescriptorWatcher::Controller> watcher;
  scoped_refptr<Client> client;
  std::optional<vcam::Role> role;
  scoped_refptr<Stream> started_stream;
  // Producer: its mapped buffers and its samples in the sink's queue.
  std::map<uint32_t, scoped_refptr<gfx::SharedPixelBuffer>> buffers;
  std::deque<QueuedSample> queue;
  size_t frames_in_flight = 0;  // Queued or held by the device, not yet released.
  std::optional<ConsumeCallback> unanswered_consume;
  // Consumer: ids whose descriptor went out, and frames it still holds.
  std::deque<uint32_t> announced_ids;
  std::map<uint32_t, scoped_refptr<SampleBuffer>> held_samples;
};

base::expected<std::unique_ptr<ProviderService>, std::string> ProviderService::Start(
    scoped_refptr<Provider> provider, Options options) {
  auto directory = EnsurePrivateDirectory(options.socket_path.DirName());
  if (!directory.has_value())
    return base::unexpected(directory.error());
  // One instance per device: a second process finds the lock taken and
  // leaves the socket of the first alone.
  const std::string lock_path = options.socket_path.value() + ".lock";
  base::ScopedFD lock(HANDLE_EINTR(
      open(lock_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)));
  if (!lock.is_valid())
    return base::unexpected("cannot open " + lock_path + ": " + strerror(errno));
  if (flock(lock.get(), LOCK_EX | LOCK_NB) != 0)
    return base::unexpected("another instance serves " + options.socket_path.value());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (options.socket_path.value().size() >= sizeof(address.sun_path))
    return base::unexpected("socket path too long: " + options.socket_path.value());
  std::strncpy(address.sun_path, options.socket_path.value().c_str(),
               sizeof(address.sun_path) - 1);
  base::ScopedFD listener(socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!listener.is_valid())
    return base::unexpected(std::string("socket: ") + strerror(errno));
  // The caller holds the instance lock, so a socket file left here is stale.
  unlink(address.sun_path);
  if (bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    return base::unexpected("bind " + options.socket_path.value() + ": " + strerror(errno));
  chmod(address.sun_path, 0600);
  if (listen(listener.get(), 16) != 0)
    return base::unexpected(std::string("listen: ") + strerror(errno));
  auto service = std::unique_ptr<ProviderService>(
      new ProviderService(std::move(provider), std::move(options), std::move(listener)));
  service->instance_lock_ = std::move(lock);
  return service;
}

ProviderService::ProviderService(scoped_refptr<Provider> provider, Options options,
                                 base::ScopedFD listener)
    : provider_(std::move(provider)), options_(std::move(options)),
      listener_(std::move(listener)),
      task_runner_(base::SingleThreadTaskRunner::GetCurrentDefault()) {
  weak_this_ = weak_factory_.GetWeakPtr();
  for (const auto& each : provider_->Devices())
    each->SetHost(this);
  accept_watcher_ = base::FileDescriptorWatcher::WatchReadable(
      listener_.get(),
      base::BindRepeating(&ProviderService::OnAcceptable, base::Unretained(this)));
}

ProviderService::~ProviderService() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  for (const auto& each : provider_->Devices())
    each->SetHost(nullptr);
  accept_watcher_.reset();
  std::vector<uint64_t> ids;
  for (const auto& [id, connection] : connections_)
    ids.push_back(id);
  for (uint64_t id : ids)
    Disconnect(id, nullptr);
  unlink(options_.socket_path.value().c_str());
}

scoped_refptr<Device> ProviderService::device() const {
  auto devices = provider_->Devices();
  return devices.empty() ? nullptr : devices.front();
}

scoped_refptr<Stream> ProviderService::FirstStream(StreamDirection direction) const {
  auto published = device();
  if (!published)
    return nullptr;
  for (const auto& stream : published->Streams()) {
    if (stream->direction() == direction)
      return stream;
  }
  return nullptr;
}

void ProviderService::OnAcceptable() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  for (;;) {
    base::ScopedFD fd(accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!fd.is_valid())
      return;
    struct ucred credentials {};
    socklen_t length = sizeof(credentials);
    getsockopt(fd.get(), SOL_SOCKET, SO_PEERCRED, &credentials, &length);
    if (!streamcore::IsVirtualCameraPeerOurUser(fd.get())) {
      LOG(WARNING) << "Refused a virtual camera client of another user (uid " << credentials.uid
                   << ")";
      continue;
    }
    if (connections_.size() >= kMaxConnections) {
      LOG(WARNING) << "Refused a virtual camera client: too many clients";
      continue;
    }
    auto connection = std::make_unique<Connection>();
    connection->id = next_connection_id_++;
    connection->client = base::MakeRefCounted<Client>(connection->id, credentials.pid);
    connection->fd = std::move(fd);
    connection->watcher = base::FileDescriptorWatcher::WatchReadable(
        connection->fd.get(), base::BindRepeating(&ProviderService::OnReadable,
                                                  base::Unretained(this), connection->id));
    connections_[connection->id] = std::move(connection);
  }
}

void ProviderService::OnReadable(uint64_t connection_id) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  std::vector<uint8_t> packet(vcam::kMaxMessageSize);
  for (;;) {
    auto it = connections_.find(connection_id);
    if (it == connections_.end())
      return;
    std::vector<base::ScopedFD> fds;
    const ssize_t received = base::UnixDomainSocket::RecvMsgWithFlags(
        it->second->fd.get(), packet.data(), packet.size(), MSG_DONTWAIT, &fds, nullptr);
    if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
      return;
    if (received <= 0) {
      Disconnect(connection_id, received == 0 ? nullptr : "unreadable message");
      return;
    }
    HandleMessage(*it->second, std::span(packet.data(), static_cast<size_t>(received)),
                  std::move(fds));
  }
}

void ProviderService::HandleMessage(Connection& connection, std::span<const uint8_t> packet,
                                    std::vector<base::ScopedFD> fds) {
  auto type = vcam::PeekMessageType(packet);
  if (!type) {
    Disconnect(connection.id, "message without a header");
    return;
  }
  if (*type == vcam::MessageType::kBufferAnnounce) {
    HandleBufferAnnounce(connection, packet, std::move(fds));
    return;
  }
  fds.clear();  // Descriptors travel with buffer announcements only.
  if (*type == vcam::MessageType::kHello) {
    HandleHello(connection, packet);
    return;
  }
  if (!connection.role) {
    Disconnect(connection.id, "message before hello");
    return;
  }
  switch (*type) {
    case vcam::MessageType::kDescribe:
      SendDescription(connection);
      return;
    case vcam::MessageType::kSetSinkFrameDuration: {
      auto request =
          vcam::ReadMessage<vcam::FrameDuration>(packet, vcam::MessageType::kSetSinkFrameDuration);
      auto sink = FirstStream(StreamDirection::kSink);
      auto source = sink ? sink->source() : nullptr;
      if (!request || !source) {
        SendStatus(connection, kStatusNope);
        return;
      }
      StreamProperties properties;
      properties.frame_duration = Time::Make(request->value, request->timescale);
      auto result = source->SetStreamProperties(properties);
      SendStatus(connection, result.has_value() ? 0 : result.error().code);
      return;
    }
    case vcam::MessageType::kGetSinkFrameDuration: {
      auto sink = FirstStream(StreamDirection::kSink);
      auto source = sink ? sink->source() : nullptr;
      vcam::FrameDuration answer;
      answer.header.type = vcam::MessageType::kSinkFrameDuration;
      if (source) {
        auto properties = source->StreamPropertiesFor({Property::kStreamFrameDuration});
        if (properties.frame_duration) {
          answer.value = properties.frame_duration->value;
          answer.timescale = properties.frame_duration->timescale;
        }
      }
      Send(connection, &answer, sizeof(answer));
      return;
    }
    case vcam::MessageType::kStartStream:
      HandleStartStream(connection);
      return;
    case vcam::MessageType::kStopStream:
      HandleStopStream(connection);
      return;
    case vcam::MessageType::kFrame:
      HandleFrame(connection, packet);
      return;
    case vcam::MessageType::kBufferReleased: {
      auto released =
          vcam::ReadMessage<vcam::BufferReleased>(packet, vcam::MessageType::kBufferReleased);
      if (released)
        connection.held_samples.erase(released->buffer_id);
      return;
    }
    default:
      Disconnect(connection.id, "unexpected message");
      return;
  }
}

void ProviderService::HandleHello(Connection& connection, std::span<const uint8_t> packet) {
  auto hello = vcam::ReadMessage<vcam::Hello>(packet, vcam::MessageType::kHello);
  if (!hello || connection.role || hello->protocol_major != vcam::kProtocolMajor ||
      (hello->role != vcam::Role::kDescribe && hello->role != vcam::Role::kConsumer &&
       hello->role != vcam::Role::kProducer)) {
    SendStatus(connection, kStatusNope);
    Disconnect(connection.id, "bad hello");
    return;
  }
  auto source = provider_->source();
  if (!source || !source->ConnectClient(connection.client.get()).has_value()) {
    SendStatus(connection, kStatusStop);
    Disconnect(connection.id, nullptr);
    return;
  }
  connection.role = hello->role;
  SendStatus(connection, 0);
}

void ProviderService::HandleBufferAnnounce(Connection& connection,
                                           std::span<const uint8_t> packet,
                                           std::vector<base::ScopedFD> fds) {
  auto announce =
      vcam::ReadMessage<vcam::BufferAnnounce>(packet, vcam::MessageType::kBufferAnnounce);
  if (connection.role != vcam::Role::kProducer || !announce || fds.size() != 1) {
    Disconnect(connection.id, "bad buffer announcement");
    return;
  }
  if (!connection.buffers.contains(announce->buffer_id) &&
      connection.buffers.size() >= kMaxMappedBuffers) {
    LOG(WARNING) << "Refused a virtual camera buffer: more than " << kMaxMappedBuffers
                 << " buffers mapped";
    return;
  }
  auto buffer = gfx::SharedPixelBuffer::Import(
      announce->buffer_id, announce->pixel_format, announce->width, announce->height,
      announce->luma_stride, announce->chroma_stride, std::move(fds.front()));
  if (!buffer.has_value()) {
    LOG(WARNING) << "Refused a virtual camera buffer: "
                 << gfx::SharedPixelBufferErrorToString(buffer.error());
    connection.buffers.erase(announce->buffer_id);
    return;
  }
  connection.buffers[announce->buffer_id] = *buffer;
}

void ProviderService::HandleFrame(Connection& connection, std::span<const uint8_t> packet) {
  auto frame = vcam::ReadMessage<vcam::Frame>(packet, vcam::MessageType::kFrame);
  if (connection.role != vcam::Role::kProducer || !frame) {
    Disconnect(connection.id, "bad frame");
    return;
  }
  vcam::BufferReleased release;
  release.buffer_id = frame->buffer_id;
  auto buffer = connection.buffers.find(frame->buffer_id);
  if (buffer == connection.buffers.end() ||
      connection.frames_in_flight >= streamcore::kVirtualCameraSinkQueueSize) {
    // An unknown buffer, or no credit: the frame is lost, the buffer is
    // the producer's again.
    Send(connection, &release, sizeof(release));
    return;
  }
  ++connection.frames_in_flight;
  const SampleTiming timing{Time::Make(frame->duration_value, frame->duration_timescale),
                            Time::Make(static_cast<int64_t>(frame->presentation_time_ns),
                                       1'000'000'000),
                            Time::Invalid()};
  auto sample = SampleBuffer::CreateReceived(
      buffer->second, timing,
      base::BindOnce(
          [](scoped_refptr<base::SingleThreadTaskRunner> task_runner,
             base::WeakPtr<ProviderService> service, uint64_t connection_id,
             uint32_t buffer_id) {
            task_runner->PostTask(FROM_HERE,
                                  base::BindOnce(&ProviderService::ReleaseProducerBuffer,
                                                 service, connection_id, buffer_id));
          },
          task_runner_, weak_this_, connection.id, frame->buffer_id));
  connection.queue.push_back(QueuedSample{std::move(sample), frame->sequence_number});
}

void ProviderService::ReleaseProducerBuffer(uint64_t connection_id, uint32_t buffer_id) {
  auto it = connections_.find(connection_id);
  if (it == connections_.end())
    return;
  Connection& connection = *it->second;
  if (connection.frames_in_flight > 0)
    --connection.frames_in_flight;
  vcam::BufferReleased release;
  release.buffer_id = buffer_id;
  Send(connection, &release, sizeof(release));
}

void ProviderService::HandleStartStream(Connection& connection) {
  if (connection.role == vcam::Role::kDescribe || connection.started_stream) {
    SendStatus(connection, connection.started_stream ? 0 : kStatusNope);
    return;
  }
  const bool producer = connection.role == vcam::Role::kProducer;
  auto stream = FirstStream(producer ? StreamDirection::kSink : StreamDirection::kSource);
  auto source = stream ? stream->source() : nullptr;
  if (!source || !source->AuthorizedToStartStream(connection.client.get())) {
    SendStatus(connection, kStatusStop);
    return;
  }
  auto started = source->StartStream();
  if (!started.has_value()) {
    SendStatus(connection, started.error().code);
    return;
  }
  connection.started_stream = stream;
  SendStatus(connection, 0);
  if (!producer)
    SendFormat(connection, stream.get());
}

void ProviderService::HandleStopStream(Connection& connection) {
  StopStreamsOf(connection);
  SendStatus(connection, 0);
}

void ProviderService::StopStreamsOf(Connection& connection) {
  scoped_refptr<Stream> stream = std::move(connection.started_stream);
  connection.held_samples.clear();
  if (!stream)
    return;
  if (auto source = stream->source())
    (void)source->StopStream();
}

void ProviderService::Disconnect(uint64_t connection_id, const char* why) {
  auto it = connections_.find(connection_id);
  if (it == connections_.end())
    return;
  std::unique_ptr<Connection> connection = std::move(it->second);
  connections_.erase(it);
  if (why)
    LOG(WARNING) << "Disconnected a virtual camera client: " << why;
  connection->watcher.reset();
  // A client that goes away stops what it watched; a producer's sink hears
  // of it through the provider's disconnect.
  if (connection->role == vcam::Role::kConsumer)
    StopStreamsOf(*connection);
  if (connection->role) {
    if (auto source = provider_->source())
      source->DisconnectClient(connection->client.get());
  }
  // Its queued samples, unanswered request and mapped buffers go with it;
  // a sample the device still copies keeps its buffer mapped until then.
  connection->queue.clear();
  connection->unanswered_consume.reset();
  connection->buffers.clear();
}

bool ProviderService::Send(Connection& connection, const void* message, size_t size, int fd) {
  std::vector<int> fds;
  if (fd >= 0)
    fds.push_back(fd);
  return base::UnixDomainSocket::SendMsg(connection.fd.get(), message, size, fds);
}

void ProviderService::SendStatus(Connection& connection, int32_t status) {
  vcam::Status message;
  message.status = status;
  Send(connection, &message, sizeof(message));
}

void ProviderService::SendFormat(Connection& connection, Stream* stream) {
  auto source = stream->source();
  if (!source)
    return;
  auto formats = source->Formats();
  auto properties = source->StreamPropertiesFor({Property::kStreamFrameDuration});
  if (formats.empty() || !formats.front().description || !properties.frame_duration)
    return;
  vcam::FormatChanged message;
  message.width = formats.front().description->width();
  message.height = formats.front().description->height();
  message.pixel_format = formats.front().description->codec();
  message.frame_duration_value = properties.frame_duration->value;
  message.frame_duration_timescale = properties.frame_duration->timescale;
  Send(connection, &message, sizeof(message));
}

void ProviderService::SendDescription(Connection& connection) {
  base::Value::Dict description;
  if (auto source = provider_->source()) {
    auto properties = source->ProviderPropertiesFor(source->AvailableProperties());
    base::Value::Dict provider;
    if (properties.manufacturer)
      provider.Set("manufacturer", *properties.manufacturer);
    description.Set("provider", std::move(provider));
  }
  if (auto published = device()) {
    base::Value::Dict device_dict;
    device_dict.Set("name", published->localized_name());
    device_dict.Set("device_id", published->device_id());
    device_dict.Set("legacy_device_id", published->legacy_device_id());
    if (auto source = published->source()) {
      auto properties = source->DevicePropertiesFor(source->AvailableProperties());
      if (properties.transport_type)
        device_dict.Set("transport_type", FourCC(*properties.transport_type));
      if (properties.model)
        device_dict.Set("model", *properties.model);
    }
    base::Value::List streams;
    for (const auto& stream : published->Streams()) {
      base::Value::Dict stream_dict;
      stream_dict.Set("name", stream->localized_name());
      stream_dict.Set("stream_id", stream->stream_id());
      stream_dict.Set("direction",
                      stream->direction() == StreamDirection::kSource ? "source" : "sink");
      if (auto source = stream->source()) {
        base::Value::List formats;
        for (const auto& format : source->Formats()) {
          base::Value::Dict format_dict;
          if (format.description) {
            format_dict.Set("width", format.description->width());
            format_dict.Set("height", format.description->height());
            format_dict.Set("pixel_format", FourCC(format.description->codec()));
          }
          format_dict.Set("min_frame_duration", TimeText(format.min_frame_duration));
          format_dict.Set("max_frame_duration", TimeText(format.max_frame_duration));
          formats.Append(std::move(format_dict));
        }
        stream_dict.Set("formats", std::move(formats));
        auto properties = source->StreamPropertiesFor(source->AvailableProperties());
        if (properties.active_format_index)
          stream_dict.Set("active_format_index", static_cast<int>(*properties.active_format_index));
        if (properties.frame_duration)
          stream_dict.Set("frame_duration", TimeText(*properties.frame_duration));
        if (properties.sink_buffer_queue_size)
          stream_dict.Set("sink_buffer_queue_size",
                          static_cast<int>(*properties.sink_buffer_queue_size));
        if (properties.sink_buffers_required_for_startup) {
          stream_dict.Set("sink_buffers_required_for_startup",
                          static_cast<int>(*properties.sink_buffers_required_for_startup));
        }
        if (properties.sink_end_of_data)
          stream_dict.Set("sink_end_of_data", *properties.sink_end_of_data);
      }
      streams.Append(std::move(stream_dict));
    }
    device_dict.Set("streams", std::move(streams));
    description.Set("device", std::move(device_dict));
  }
  std::string json = base::WriteJson(description).value_or("{}");
  std::vector<uint8_t> message(sizeof(vcam::MessageHeader) + json.size());
  vcam::MessageHeader header{vcam::MessageType::kDescription};
  std::memcpy(message.data(), &header, sizeof(header));
  std::memcpy(message.data() + sizeof(header), json.data(), json.size());
  Send(connection, message.data(), message.size());
}

void ProviderService::AddSampleConsumer(std::unique_ptr<SampleConsumer> consumer) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  local_consumers_.push_back(std::move(consumer));
  if (local_stream_) {
    auto source = local_stream_->source();
    auto formats = source ? source->Formats() : std::vector<StreamFormat>();
    if (!formats.empty() && formats.front().description) {
      local_consumers_.back()->OnFormat(formats.front().description->width(),
                                        formats.front().description->height(),
                                        formats.front().max_frame_duration);
    }
    return;
  }
  StartLocalConsumers();
}

void ProviderService::StartLocalConsumers() {
  if (local_consumers_.empty() || local_stream_)
    return;
  auto stream = FirstStream(StreamDirection::kSource);
  auto source = stream ? stream->source() : nullptr;
  if (!source)
    return;
  if (!local_client_)
    local_client_ = base::MakeRefCounted<Client>(0, getpid());
  if (!source->AuthorizedToStartStream(local_client_.get()) || !source->StartStream().has_value())
    return;
  local_stream_ = stream;
  NotifyFormat(stream);
}

void ProviderService::OnStreamAdded(Stream* stream) {
  task_runner_->PostTask(FROM_HERE, base::BindOnce(
                                        [](base::WeakPtr<ProviderService> service,
                                           scoped_refptr<Stream> stream) {
                                          if (service &&
                                              stream->direction() == StreamDirection::kSource)
                                            service->StartLocalConsumers();
                                        },
                                        weak_this_, base::WrapRefCounted(stream)));
}

void ProviderService::OnStreamRemoved(Stream* stream) {
  task_runner_->PostTask(FROM_HERE, base::BindOnce(
                                        [](base::WeakPtr<ProviderService> service,
                                           scoped_refptr<Stream> stream) {
                                          if (!service)
                                            return;
                                          if (service->local_stream_ == stream)
                                            service->local_stream_ = nullptr;
                                          for (auto& [id, connection] : service->connections_) {
                                            if (connection->started_stream == stream &&
                                                connection->role == vcam::Role::kConsumer) {
                                              connection->started_stream = nullptr;
                                            }
                                          }
                                        },
                                        weak_this_, base::WrapRefCounted(stream)));
}

void ProviderService::OnSampleBuffer(Stream* stream, scoped_refptr<SampleBuffer> sample,
                                     uint32_t discontinuity, uint64_t host_time_ns) {
  task_runner_->PostTask(FROM_HERE, base::BindOnce(&ProviderService::DeliverSample, weak_this_,
                                                   base::WrapRefCounted(stream), std::move(sample),
                                                   discontinuity, host_time_ns));
}

void ProviderService::DeliverSample(scoped_refptr<Stream> stream,
                                    scoped_refptr<SampleBuffer> sample, uint32_t discontinuity,
                                    uint64_t host_time_ns) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  const auto& buffer = sample->image_buffer();
  if (stream == local_stream_) {
    for (const auto& consumer : local_consumers_)
      consumer->OnSample(*sample, discontinuity);
  }
  for (auto& [id, connection] : connections_) {
    if (connection->role != vcam::Role::kConsumer || connection->started_stream != stream)
      continue;
    // A consumer that does not give frames back is skipped, not waited for.
    if (connection->held_samples.size() >= kMaxFramesPerConsumer ||
        connection->held_samples.contains(buffer->id())) {
      continue;
    }
    auto& announced = connection->announced_ids;
    if (std::find(announced.begin(), announced.end(), buffer->id()) == announced.end()) {
      vcam::BufferAnnounce announce;
      announce.buffer_id = buffer->id();
      announce.pixel_format = buffer->pixel_format();
      announce.width = buffer->width();
      announce.height = buffer->height();
      announce.luma_stride = static_cast<uint32_t>(buffer->stride(0));
      announce.chroma_stride = static_cast<uint32_t>(buffer->stride(1));
      if (!Send(*connection, &announce, sizeof(announce), buffer->fd()))
        continue;
      announced.push_back(buffer->id());
      if (announced.size() > kAnnouncedIdsPerConsumer)
        announced.pop_front();
    }
    vcam::Sample message;
    message.buffer_id = buffer->id();
    message.discontinuity = discontinuity;
    message.duration_value = sample->duration().value;
    message.duration_timescale = sample->duration().timescale;
    message.presentation_time_ns = static_cast<uint64_t>(
        sample->timing().presentation_time.Seconds() * 1'000'000'000.0);
    message.host_time_ns = host_time_ns;
    if (Send(*connection, &message, sizeof(message)))
      connection->held_samples[buffer->id()] = sample;
  }
}

void ProviderService::OnStreamPropertiesChanged(Stream* stream, const StreamProperties&) {
  task_runner_->PostTask(FROM_HERE, base::BindOnce(&ProviderService::NotifyFormat, weak_this_,
                                                   base::WrapRefCounted(stream)));
}

void ProviderService::NotifyFormat(scoped_refptr<Stream> stream) {
  if (stream->direction() != StreamDirection::kSource)
    return;
  if (stream == local_stream_) {
    auto source = stream->source();
    auto formats = source ? source->Formats() : std::vector<StreamFormat>();
    if (!formats.empty() && formats.front().description) {
      for (const auto& consumer : local_consumers_) {
        consumer->OnFormat(formats.front().description->width(),
                           formats.front().description->height(),
                           formats.front().max_frame_duration);
      }
    }
  }
  for (auto& [id, connection] : connections_) {
    if (connection->role == vcam::Role::kConsumer && connection->started_stream == stream)
      SendFormat(*connection, stream.get());
  }
}

void ProviderService::OnScheduledOutputChanged(Stream*, uint64_t, uint64_t) {
  // Producers learn of consumed samples from their buffers coming back.
}

void ProviderService::ConsumeSampleBuffer(Stream* stream, scoped_refptr<Client> client,
                                          ConsumeCallback callback) {
  task_runner_->PostTask(
      FROM_HERE,
      base::BindOnce(
          [](base::WeakPtr<ProviderService> service, scoped_refptr<Stream> stream,
             scoped_refptr<Client> client, ConsumeCallback callback) {
            if (!service) {
              std::move(callback).Run(nullptr, 0, 0, false, Error::FromStatus(kStatusStop));
              return;
            }
            service->AnswerConsume(std::move(stream), std::move(client), std::move(callback));
          },
          weak_this_, base::WrapRefCounted(stream), std::move(client), std::move(callback)));
}

void ProviderService::AnswerConsume(scoped_refptr<Stream>, scoped_refptr<Client> client,
                                    ConsumeCallback callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  auto it = connections_.find(client->client_id());
  if (it == connections_.end() || it->second->client != client) {
    std::move(callback).Run(nullptr, 0, 0, false, Error::FromStatus(kStatusStop));
    return;
  }
  Connection& connection = *it->second;
  switch (options_.consume_fault) {
    case ConsumeFault::kError:
      std::move(callback).Run(nullptr, 0, 0, false,
                              Error{-1, "The producer's queue reported an error."});
      return;
    case ConsumeFault::kHang:
      connection.unanswered_consume = std::move(callback);
      return;
    case ConsumeFault::kNone:
      break;
  }
  if (connection.queue.empty()) {
    std::move(callback).Run(nullptr, 0, 0, false, std::nullopt);
    return;
  }
  QueuedSample next = std::move(connection.queue.front());
  connection.queue.pop_front();
  std::move(callback).Run(std::move(next.sample), next.sequence_number, 0,
                          !connection.queue.empty(), std::nullopt);
}

}  // namespace cmio
