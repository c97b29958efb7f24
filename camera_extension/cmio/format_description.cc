// Copyright Orvo Studio authors.
#include "camera_extension/cmio/format_description.h"

namespace cmio {

namespace {
// The media layer's "invalid parameter" status.
constexpr int32_t kInvalidParameter = -12710;
}  // namespace

base::expected<scoped_refptr<FormatDescription>, int32_t> FormatDescription::CreateVideo(
    uint32_t codec, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0)
    return base::unexpected(kInvalidParameter);
  return base::WrapRefCounted(new FormatDescription(codec, width, height));
}

}  // namespace cmio
