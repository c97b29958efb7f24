// Copyright Orvo Studio authors.
#include "streamcore/virtual_camera_contract.h"

#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <cstring>

#include "base/environment.h"

namespace streamcore {
namespace {

// Reads one decimal number (digits only, no sign) from the front of `text`.
std::optional<uint64_t> ConsumeNumber(std::string_view* text) {
  size_t digits = 0;
  while (digits < text->size() && (*text)[digits] >= '0' && (*text)[digits] <= '9')
    ++digits;
  if (digits == 0)
    return std::nullopt;
  uint64_t value = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + digits, value);
  if (error != std::errc() || end != text->data() + digits)
    return std::nullopt;
  text->remove_prefix(digits);
  return value;
}

bool ConsumeLiteral(std::string_view* text, std::string_view literal) {
  if (!text->starts_with(literal))
    return false;
  text->remove_prefix(literal.size());
  return true;
}

}  // namespace

bool IsCompatibleVirtualCameraConnectionModel(std::string_view model) {
  std::string_view rest = model;
  if (!ConsumeLiteral(&rest, kVirtualCameraBundleIdentifier) || !ConsumeLiteral(&rest, "/"))
    return false;
  auto major = ConsumeNumber(&rest);
  if (!major || !ConsumeLiteral(&rest, "."))
    return false;
  auto minor = ConsumeNumber(&rest);
  if (!minor || !ConsumeLiteral(&rest, "."))
    return false;
  if (!ConsumeNumber(&rest) || !ConsumeLiteral(&rest, ";protocol="))
    return false;
  auto protocol_major = ConsumeNumber(&rest);
  if (!protocol_major || !ConsumeLiteral(&rest, ".") || !ConsumeNumber(&rest))
    return false;
  if (!ConsumeLiteral(&rest, ";capabilities="))
    return false;
  auto capabilities = ConsumeNumber(&rest);
  if (!capabilities || !rest.empty())
    return false;
  return *major == 1 && *minor == 0 && *protocol_major == 1 && (*capabilities & 0xf) == 0xf;
}

base::FilePath VirtualCameraSocketDirectory() {
  auto runtime_dir = base::Environment::Create()->GetVar("XDG_RUNTIME_DIR");
  if (runtime_dir && !runtime_dir->empty() && (*runtime_dir)[0] == '/')
    return base::FilePath(*runtime_dir).Append("orvo-vcam");
  return base::FilePath("/tmp/orvo-vcam-" + std::to_string(geteuid()));
}

base::FilePath VirtualCameraSocketPath(std::string_view device_uid) {
  return VirtualCameraSocketDirectory().Append(std::string(device_uid) + ".sock");
}

bool IsVirtualCameraPeerOurUser(int fd) {
  struct ucred credentials {};
  socklen_t length = sizeof(credentials);
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
      length != sizeof(credentials)) {
    return false;
  }
  return credentials.uid == geteuid();
}

namespace vcam {

std::optional<MessageType> PeekMessageType(std::span<const uint8_t> packet) {
  if (packet.size() < sizeof(MessageHeader))
    return std::nullopt;
  MessageHeader header;
  std::memcpy(&header, packet.data(), sizeof(header));
  return header.type;
}

}  // namespace vcam
}  // namespace streamcore
