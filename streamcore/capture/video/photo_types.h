// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_PHOTO_TYPES_H_
#define STREAMCORE_CAPTURE_VIDEO_PHOTO_TYPES_H_

// The records a device's photo operations exchange: capabilities and
// current settings (PhotoState), requested changes (PhotoSettings, each
// applied only when its flag is set) and a taken picture (Blob). Plain
// records, any thread; passed around through owning pointers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace streamcore {

template <typename T>
using StructPtr = std::unique_ptr<T>;

namespace mojom {

struct Range {
  double max = 0;
  double min = 0;
  double current = 0;
  double step = 0;
};
using RangePtr = StructPtr<Range>;

struct Point2D {
  double x = 0;
  double y = 0;
};
using Point2DPtr = StructPtr<Point2D>;

struct Blob {
  std::string mime_type;
  std::vector<uint8_t> data;
};
using BlobPtr = StructPtr<Blob>;

enum class MeteringMode : int32_t { kNone = 0, kManual = 1, kSingleShot = 2, kContinuous = 3 };
enum class BackgroundBlurMode : int32_t { kOff = 0, kBlur = 1 };
enum class FillLightMode : int32_t { kOff = 0 };
enum class RedEyeReduction : int32_t { kNever = 0 };

struct PhotoState {
  std::vector<MeteringMode> supported_white_balance_modes;
  MeteringMode current_white_balance_mode = MeteringMode::kNone;
  std::vector<MeteringMode> supported_exposure_modes;
  MeteringMode current_exposure_mode = MeteringMode::kNone;
  std::vector<MeteringMode> supported_focus_modes;
  MeteringMode current_focus_mode = MeteringMode::kNone;
  std::vector<Point2DPtr> points_of_interest;
  // Carried for devices that report them; nothing here interprets them.
  RangePtr exposure_compensation;
  RangePtr exposure_time;
  RangePtr color_temperature;
  RangePtr iso;
  RangePtr brightness;
  RangePtr contrast;
  RangePtr saturation;
  RangePtr sharpness;
  RangePtr focus_distance;
  RangePtr pan;
  RangePtr tilt;
  RangePtr zoom;
  bool supports_torch = false;
  bool torch = false;
  RedEyeReduction red_eye_reduction = RedEyeReduction::kNever;
  RangePtr height;
  RangePtr width;
  std::vector<FillLightMode> fill_light_modes;
  // Absent differs from empty: absent means the device does not say.
  std::optional<std::vector<BackgroundBlurMode>> supported_background_blur_modes;
  BackgroundBlurMode background_blur_mode = BackgroundBlurMode::kOff;
};
using PhotoStatePtr = StructPtr<PhotoState>;

struct PhotoSettings {
  bool has_white_balance_mode = false;
  MeteringMode white_balance_mode = MeteringMode::kNone;
  bool has_exposure_mode = false;
  MeteringMode exposure_mode = MeteringMode::kNone;
  bool has_focus_mode = false;
  MeteringMode focus_mode = MeteringMode::kNone;
  std::vector<Point2DPtr> points_of_interest;
  bool has_exposure_compensation = false;
  double exposure_compensation = 0;
  bool has_exposure_time = false;
  double exposure_time = 0;
  bool has_color_temperature = false;
  double color_temperature = 0;
  bool has_iso = false;
  double iso = 0;
  bool has_brightness = false;
  double brightness = 0;
  bool has_contrast = false;
  double contrast = 0;
  bool has_saturation = false;
  double saturation = 0;
  bool has_sharpness = false;
  double sharpness = 0;
  bool has_focus_distance = false;
  double focus_distance = 0;
  bool has_pan = false;
  double pan = 0;
  bool has_tilt = false;
  double tilt = 0;
  bool has_zoom = false;
  double zoom = 0;
  bool has_torch = false;
  bool torch = false;
  bool has_fill_light_mode = false;
  FillLightMode fill_light_mode = FillLightMode::kOff;
  bool has_width = false;
  double width = 0;
  bool has_height = false;
  double height = 0;
  bool has_red_eye_reduction = false;
  bool red_eye_reduction = false;
  bool has_background_blur_mode = false;
  BackgroundBlurMode background_blur_mode = BackgroundBlurMode::kOff;
};
using PhotoSettingsPtr = StructPtr<PhotoSettings>;

// Every range present and zero, every list empty, blur modes absent:
// devices start from it and fill in what they support.
inline PhotoStatePtr CreateEmptyPhotoState() {
  auto state = std::make_unique<PhotoState>();
  for (RangePtr* range :
       {&state->exposure_compensation, &state->exposure_time, &state->color_temperature,
        &state->iso, &state->brightness, &state->contrast, &state->saturation, &state->sharpness,
        &state->focus_distance, &state->pan, &state->tilt, &state->zoom, &state->height,
        &state->width}) {
    *range = std::make_unique<Range>();
  }
  return state;
}

}  // namespace mojom
}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_PHOTO_TYPES_H_
