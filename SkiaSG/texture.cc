// Copyright Orvo Studio authors.
#include "SkiaSG/texture.h"

#include <atomic>
#include <limits>

#include "base/check.h"

namespace SkiaSG {

namespace {

std::atomic<int64_t> g_texture_count{0};
std::atomic<int64_t> g_image_memory_bytes{0};

int64_t ByteSizeOf(const SkImage* image) {
  const int64_t row = int64_t{image->width()} * image->imageInfo().bytesPerPixel();
  if (row > std::numeric_limits<int32_t>::max())
    return 0;
  return row * image->height();
}

}  // namespace

Texture::Texture(sk_sp<SkImage> image)
    : sk_image_(std::move(image)), byte_size_(sk_image_ ? ByteSizeOf(sk_image_.get()) : 0) {
  CHECK(sk_image_);
  g_texture_count.fetch_add(1);
  g_image_memory_bytes.fetch_add(byte_size_);
}

Texture::~Texture() {
  g_texture_count.fetch_sub(1);
  g_image_memory_bytes.fetch_sub(byte_size_);
}

qint64 Texture::comparisonKey() const {
  return sk_image_->uniqueID();
}

QSize Texture::textureSize() const {
  return QSize(sk_image_->width(), sk_image_->height());
}

bool Texture::hasAlphaChannel() const {
  return sk_image_->alphaType() != kOpaque_SkAlphaType;
}

bool Texture::hasMipmaps() const {
  return sk_image_->hasMipmaps();
}

int64_t Texture::GetTextureCount() {
  return g_texture_count.load();
}

int64_t Texture::GetTotalMemoryBytes() {
  return g_image_memory_bytes.load();
}

}  // namespace SkiaSG
