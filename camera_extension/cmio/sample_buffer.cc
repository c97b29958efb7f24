// Copyright Orvo Studio authors.
#include "camera_extension/cmio/sample_buffer.h"

namespace cmio {

namespace {
// The media layer's "invalid media format" status.
constexpr int32_t kInvalidMediaFormat = -12743;
}  // namespace

base::expected<scoped_refptr<SampleBuffer>, int32_t> SampleBuffer::CreateForImageBuffer(
    scoped_refptr<gfx::SharedPixelBuffer> image_buffer,
    scoped_refptr<FormatDescription> description, const SampleTiming& timing) {
  if (!image_buffer || !description || description->width() != image_buffer->width() ||
      description->height() != image_buffer->height() ||
      description->codec() != image_buffer->pixel_format()) {
    return base::unexpected(kInvalidMediaFormat);
  }
  return base::WrapRefCounted(
      new SampleBuffer(std::move(image_buffer), std::move(description), timing));
}

scoped_refptr<SampleBuffer> SampleBuffer::CreateReceived(
    scoped_refptr<gfx::SharedPixelBuffer> image_buffer, const SampleTiming& timing,
    base::OnceClosure on_released) {
  auto description = FormatDescription::CreateVideo(
      image_buffer->pixel_format(), image_buffer->width(), image_buffer->height());
  auto sample = base::WrapRefCounted(new SampleBuffer(
      std::move(image_buffer), description.has_value() ? *description : nullptr, timing));
  sample->on_released_ = std::move(on_released);
  return sample;
}

SampleBuffer::SampleBuffer(scoped_refptr<gfx::SharedPixelBuffer> image_buffer,
                           scoped_refptr<FormatDescription> description,
                           const SampleTiming& timing)
    : image_buffer_(std::move(image_buffer)), description_(std::move(description)),
      timing_(timing) {}

SampleBuffer::~SampleBuffer() {
  if (on_released_)
    std::move(on_released_).Run();
}

}  // namespace cmio
