// Copyright Orvo Studio authors.
#ifndef STREAMCORE_VIRTUAL_CAMERA_CONTRACT_H_
#define STREAMCORE_VIRTUAL_CAMERA_CONTRACT_H_

// What the application's virtual camera output and the `orvo-virtual-camera`
// process agree on, and nothing else: the device's identity, the connection
// model string the application checks before it uses the device, where the
// device's socket lives, and the messages that travel over it. Both sides
// include this one header; if a layout below changes, both change together
// (the protocol number in the model string says which layout a peer speaks).
//
// The socket is a SOCK_SEQPACKET Unix socket, one message per packet: a
// MessageHeader followed by the fixed body of its type (little-endian, this
// machine's layout: both ends are built from the same tree). Descriptors
// travel as SCM_RIGHTS with kBufferAnnounce only; every later message names
// the buffer by its id.
//
// Threading: constants and pure functions; any thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/files/file_path.h"

namespace streamcore {

// Identity of the device. The application knows only the device UID; the
// stream ids let a consumer see that a republished sink is the same sink.
inline constexpr char kVirtualCameraBundleIdentifier[] = "studio.orvo.OrvoStudio.virtualcamera";
inline constexpr char kVirtualCameraDeviceUID[] = "6A5E0C93-2B7D-4F1E-9C48-31D7A0B5E2F4";
inline constexpr char kVirtualCameraSourceStreamUID[] = "C1F4A27E-8D3B-4E65-A0F9-5B2C7D94E318";
inline constexpr char kVirtualCameraSinkStreamUID[] = "0E9B6D52-F1A8-4C37-B6E2-9A4D83C15F70";
inline constexpr char kVirtualCameraConnectionModel[] =
    "studio.orvo.OrvoStudio.virtualcamera/1.0.1;protocol=1.0;capabilities=15";

// True only for `<bundle id>/<v1>.<v2>.<v3>;protocol=<p1>.<p2>;capabilities=<c>`
// with decimal numbers, v1 = 1, v2 = 0, p1 = 1 and the four lowest bits of c
// set; anything else (other bundles, extra text, missing parts) is refused.
bool IsCompatibleVirtualCameraConnectionModel(std::string_view model);

// `$XDG_RUNTIME_DIR/orvo-vcam`, or `/tmp/orvo-vcam-<uid>` without a runtime
// directory. The service makes it 0700 and refuses one that is not ours.
base::FilePath VirtualCameraSocketDirectory();
// `<directory>/<device uid>.sock`.
base::FilePath VirtualCameraSocketPath(std::string_view device_uid);

// Whether the process at the other end of the connected Unix socket `fd`
// runs as our own user (SO_PEERCRED). Both sides refuse anyone else: frames
// of the program must not reach, or come from, another user of the machine.
bool IsVirtualCameraPeerOurUser(int fd);

// Four-character codes as the device reports them.
inline constexpr uint32_t kVirtualCameraPixelFormat420v = 0x34323076;  // '420v'
inline constexpr uint32_t kVirtualCameraTransportVirtual = 0x76697274;  // 'virt'
// Refusal statuses: 'stop' (a stream that cannot start) and 'nope' (a
// refused property change).
inline constexpr int32_t kVirtualCameraStatusStop = 1937010544;
inline constexpr int32_t kVirtualCameraStatusNope = 1852797029;
// The sink's buffer queue: a producer holds this many credits.
inline constexpr uint32_t kVirtualCameraSinkQueueSize = 8;

namespace vcam {

inline constexpr uint16_t kProtocolMajor = 1;
inline constexpr uint16_t kProtocolMinor = 0;
// The largest packet either side sends (a description).
inline constexpr size_t kMaxMessageSize = 64 * 1024;

enum class Role : uint32_t {
  kDescribe = 1,  // Property queries only.
  kConsumer = 2,  // Watches the camera stream.
  kProducer = 3,  // Feeds the sink stream.
};

enum class MessageType : uint32_t {
  kHello = 1,                  // -> Hello; answered by kStatus.
  kDescribe = 2,               // -> header only; answered by kDescription.
  kDescription = 3,            // <- header + UTF-8 JSON text.
  kSetSinkFrameDuration = 4,   // -> FrameDuration; answered by kStatus.
  kGetSinkFrameDuration = 5,   // -> header only; answered by kSinkFrameDuration.
  kSinkFrameDuration = 6,      // <- FrameDuration.
  kStartStream = 7,            // -> header only; answered by kStatus.
  kStopStream = 8,             // -> header only; answered by kStatus.
  kStatus = 9,                 // <- Status.
  kBufferAnnounce = 10,        // <-> BufferAnnounce + one descriptor.
  kFrame = 11,                 // -> Frame (producer): takes one credit.
  kBufferReleased = 12,        // <-> BufferReleased: gives one credit back.
  kSample = 13,                // <- Sample (consumer).
  kFormatChanged = 14,         // <- FormatChanged (consumer).
};

struct MessageHeader {
  MessageType type;
  uint32_t reserved = 0;
};

struct Hello {
  MessageHeader header{MessageType::kHello};
  Role role;
  uint16_t protocol_major = kProtocolMajor;
  uint16_t protocol_minor = kProtocolMinor;
};

struct Status {
  MessageHeader header{MessageType::kStatus};
  int32_t status = 0;  // 0 or one of the refusal statuses.
  uint32_t reserved = 0;
};

// A CoreMedia-style duration: `value / timescale` seconds.
struct FrameDuration {
  MessageHeader header{MessageType::kSetSinkFrameDuration};
  int64_t value = 0;
  int32_t timescale = 0;
  uint32_t reserved = 0;
};

struct BufferAnnounce {
  MessageHeader header{MessageType::kBufferAnnounce};
  uint32_t buffer_id = 0;
  uint32_t pixel_format = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint32_t luma_stride = 0;
  uint32_t chroma_stride = 0;
};

struct Frame {
  MessageHeader header{MessageType::kFrame};
  uint32_t buffer_id = 0;
  int32_t duration_timescale = 0;
  int64_t duration_value = 0;
  uint64_t presentation_time_ns = 0;
  uint64_t sequence_number = 0;
};

struct BufferReleased {
  MessageHeader header{MessageType::kBufferReleased};
  uint32_t buffer_id = 0;
  uint32_t reserved = 0;
};

struct Sample {
  MessageHeader header{MessageType::kSample};
  uint32_t buffer_id = 0;
  uint32_t discontinuity = 0;
  int64_t duration_value = 0;
  int32_t duration_timescale = 0;
  uint32_t reserved = 0;
  uint64_t presentation_time_ns = 0;
  uint64_t host_time_ns = 0;
};

struct FormatChanged {
  MessageHeader header{MessageType::kFormatChanged};
  int32_t width = 0;
  int32_t height = 0;
  uint32_t pixel_format = 0;
  int32_t frame_duration_timescale = 0;
  int64_t frame_duration_value = 0;
};

// The type of a received packet; nothing when it is shorter than a header.
std::optional<MessageType> PeekMessageType(std::span<const uint8_t> packet);

// The body of a packet of type T: nothing unless the packet is exactly
// sizeof(T) bytes and carries T's type.
template <typename T>
std::optional<T> ReadMessage(std::span<const uint8_t> packet, MessageType type) {
  if (packet.size() != sizeof(T) || PeekMessageType(packet) != type)
    return std::nullopt;
  T message;
  __builtin_memcpy(&message, packet.data(), sizeof(T));
  return message;
}

}  // namespace vcam
}  // namespace streamcore

#endif  // STREAMCORE_VIRTUAL_CAMERA_CONTRACT_H_
