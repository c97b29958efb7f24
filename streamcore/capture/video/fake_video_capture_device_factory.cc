// Copyright Orvo Studio authors.
#include "streamcore/capture/video/fake_video_capture_device_factory.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include "base/functional/bind.h"
#include "base/logging.h"

namespace streamcore {

namespace {

constexpr gfx::Size kDefaultResolutions[] = {{96, 96},    {320, 240},   {640, 480},
                                             {1280, 720}, {1920, 1080}, {3840, 2160}};
constexpr float kDefaultFrameRate = 20.0f;
constexpr float kMinFrameRate = 5.0f;
constexpr float kMaxFrameRate = 60.0f;
constexpr int kMaxDeviceCount = 10;
constexpr char kSwitchName[] = "use-fake-device-for-media-stream";

class ErrorFakeDevice : public VideoCaptureDevice {
 public:
  void AllocateAndStart(const VideoCaptureParams&, std::unique_ptr<Client> client) override {
    client->OnError(VideoCaptureError::kErrorFakeDeviceIntentionallyEmittingErrorEvent, FROM_HERE,
                    "Device has no supported formats.");
  }
  void StopAndDeAllocate() override {}
};

std::string DeviceId(int index) {
  char id[32];
  std::snprintf(id, sizeof(id), "/dev/video%d", index);
  return id;
}

std::string Trim(std::string_view text) {
  const auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && is_space(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && is_space(text.back()))
    text.remove_suffix(1);
  return std::string(text);
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Splits at ',' and ' ', keeping stretches between quotes whole.
std::vector<std::string> Tokens(const std::string& options) {
  std::vector<std::string> tokens;
  std::string current;
  bool quoted = false;
  for (char c : options) {
    if (c == '"')
      quoted = !quoted;
    if (!quoted && (c == ',' || c == ' ')) {
      if (!current.empty())
        tokens.push_back(std::move(current));
      current.clear();
      continue;
    }
    current += c;
  }
  if (!current.empty())
    tokens.push_back(std::move(current));
  return tokens;
}

std::vector<std::string> Pieces(const std::string& text, char separator, bool trim) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos)
      end = text.size();
    std::string piece = text.substr(start, end - start);
    if (trim)
      piece = Trim(piece);
    if (!piece.empty())
      pieces.push_back(std::move(piece));
    start = end + 1;
  }
  return pieces;
}

std::vector<VideoCaptureFormat> AllCombinations(media::VideoPixelFormat format,
                                                const std::vector<float>& rates) {
  std::vector<VideoCaptureFormat> formats;
  for (const gfx::Size& size : kDefaultResolutions) {
    for (float rate : rates)
      formats.emplace_back(size, rate, format);
  }
  return formats;
}

}  // namespace

FakeVideoCaptureDeviceFactory::FakeVideoCaptureDeviceFactory() {
  ParseFakeDevicesConfigFromOptionsString("", &devices_config_);
}

FakeVideoCaptureDeviceFactory::~FakeVideoCaptureDeviceFactory() = default;

// static
void FakeVideoCaptureDeviceFactory::ParseFakeDevicesConfigFromOptionsString(
    const std::string& options,
    std::vector<FakeVideoCaptureDeviceSettings>* config) {
  std::vector<float> rates = {kDefaultFrameRate};
  int device_count = 1;
  auto mode = FakeVideoCaptureDevice::DeliveryMode::kOwnBuffers;
  VideoCaptureControlSupport support{true, true, true};

  for (const std::string& token : Tokens(options)) {
    const std::vector<std::string> pieces = Pieces(token, '=', /*trim=*/true);
    if (pieces.size() != 2) {
      LOG(WARNING) << "Forget a value '" << options << "'? Use name=value for " << kSwitchName
                   << ".";
      return;
    }
    const std::string name = Lower(pieces[0]);
    const std::string& value = pieces[1];
    if (name == "ownership") {
      if (Lower(value) == "client")
        mode = FakeVideoCaptureDevice::DeliveryMode::kClientBuffers;
    } else if (name == "fps") {
      double fps = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), fps);
      if (error == std::errc() && end == value.data() + value.size())
        rates = {std::clamp(static_cast<float>(fps), kMinFrameRate, kMaxFrameRate)};
    } else if (name == "device-count") {
      uint32_t count = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
      if (error == std::errc() && end == value.data() + value.size())
        device_count = std::clamp(static_cast<int32_t>(count), 0, kMaxDeviceCount);
    } else if (name == "hardware-support") {
      support = {};
      if (Lower(value) != "none") {
        for (const std::string& control : Pieces(value, '-', /*trim=*/false)) {
          const std::string lower = Lower(control);
          if (lower == "pan")
            support.pan = true;
          else if (lower == "tilt")
            support.tilt = true;
          else if (lower == "zoom")
            support.zoom = true;
          else
            LOG(WARNING) << "Unsupported hardware support " << control;
        }
      }
    } else if (name == "config") {
      FakeVideoCaptureDeviceSettings settings;
      settings.device_id = DeviceId(0);
      settings.delivery_mode = mode;
      settings.supported_formats = AllCombinations(media::PIXEL_FORMAT_I420, rates);
      if (value == kDeviceConfigForGetPhotoStateFails)
        settings.photo_device_config.fail_get_photo_state = true;
      else if (value == kDeviceConfigForSetPhotoOptionsFails)
        settings.photo_device_config.fail_set_photo_options = true;
      else if (value == kDeviceConfigForTakePhotoFails)
        settings.photo_device_config.fail_take_photo = true;
      else {
        LOG(WARNING) << "Unknown config " << value;
        return;
      }
      config->push_back(std::move(settings));
      return;
    }
  }

  for (int i = 0; i < device_count; ++i) {
    FakeVideoCaptureDeviceSettings settings;
    settings.device_id = DeviceId(i);
    settings.delivery_mode = mode;
    settings.photo_device_config.control_support = support;
    const media::VideoPixelFormat format = i == 1   ? media::PIXEL_FORMAT_Y16
                                           : i == 2 ? media::PIXEL_FORMAT_MJPEG
                                                    : media::PIXEL_FORMAT_I420;
    settings.supported_formats = AllCombinations(format, rates);
    config->push_back(std::move(settings));
  }
}

void FakeVideoCaptureDeviceFactory::SetToDefaultDevicesConfig(int device_count) {
  devices_config_.clear();
  ParseFakeDevicesConfigFromOptionsString("device-count=" + std::to_string(device_count),
                                          &devices_config_);
}

void FakeVideoCaptureDeviceFactory::SetToCustomDevicesConfig(
    const std::vector<FakeVideoCaptureDeviceSettings>& config) {
  devices_config_ = config;
}

std::vector<VideoCaptureFormat> FakeVideoCaptureDeviceFactory::GetSupportedFormats(
    const std::string& device_id) const {
  std::vector<VideoCaptureFormat> formats;
  for (const auto& entry : devices_config_) {
    if (entry.device_id == device_id)
      formats.insert(formats.end(), entry.supported_formats.begin(), entry.supported_formats.end());
  }
  return formats;
}

void FakeVideoCaptureDeviceFactory::GetDevicesInfo(DeviceInfoCallback callback) {
  std::vector<VideoCaptureDeviceInfo> infos;
  int index = 0;
  for (const auto& entry : devices_config_) {
    VideoCaptureDeviceInfo info(VideoCaptureDeviceDescriptor(
        "fake_device_" + std::to_string(index++), entry.device_id,
        VideoCaptureApi::kMacAvFoundation, entry.photo_device_config.control_support,
        VideoCaptureTransportType::kOther));
    info.supported_formats = GetSupportedFormats(entry.device_id);
    infos.push_back(std::move(info));
  }
  std::move(callback).Run(std::move(infos));
}

void FakeVideoCaptureDeviceFactory::CreateDevice(
    const VideoCaptureDeviceDescriptor& descriptor,
    scoped_refptr<base::SequencedTaskRunner> device_task_runner,
    CreateDeviceCallback callback) {
  device_task_runner->PostTaskAndReplyWithResult(
      FROM_HERE,
      base::BindOnce(
          [](std::string device_id, std::vector<FakeVideoCaptureDeviceSettings> config) {
            for (const auto& entry : config) {
              if (entry.device_id != device_id)
                continue;
              if (auto device = CreateDeviceWithSettings(entry))
                return VideoCaptureErrorOrDevice(std::move(device));
              break;
            }
            return VideoCaptureErrorOrDevice(
                VideoCaptureError::kErrorFakeDeviceIntentionallyEmittingErrorEvent);
          },
          descriptor.device_id, devices_config_),
      std::move(callback));
}

// static
std::unique_ptr<VideoCaptureDevice> FakeVideoCaptureDeviceFactory::CreateDeviceWithSettings(
    const FakeVideoCaptureDeviceSettings& settings) {
  if (settings.supported_formats.empty())
    return CreateErrorDevice();
  for (const auto& format : settings.supported_formats) {
    switch (format.pixel_format) {
      case media::PIXEL_FORMAT_I420:
      case media::PIXEL_FORMAT_NV12:
      case media::PIXEL_FORMAT_MJPEG:
      case media::PIXEL_FORMAT_Y16:
        break;
      default:
        return nullptr;
    }
  }
  return std::make_unique<FakeVideoCaptureDevice>(
      settings.supported_formats, settings.delivery_mode, settings.photo_device_config);
}

// static
std::unique_ptr<VideoCaptureDevice> FakeVideoCaptureDeviceFactory::CreateErrorDevice() {
  return std::make_unique<ErrorFakeDevice>();
}

}  // namespace streamcore
