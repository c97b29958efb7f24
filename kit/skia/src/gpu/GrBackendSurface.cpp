// Copyright Orvo Studio authors.
#include "include/gpu/GrBackendSurface.h"

#include "src/gpu/GrEmulatedTexture.h"

GrBackendTexture::GrBackendTexture() = default;
GrBackendTexture::GrBackendTexture(const GrBackendTexture&) = default;
GrBackendTexture& GrBackendTexture::operator=(const GrBackendTexture&) = default;
GrBackendTexture::~GrBackendTexture() = default;

GrBackendTexture::GrBackendTexture(sk_sp<GrEmulatedTexture> texture, GrBackendApi backend)
    : fTexture(std::move(texture)), fBackend(backend) {}

bool GrBackendTexture::isValid() const {
  return fTexture != nullptr;
}
int GrBackendTexture::width() const {
  return fTexture ? fTexture->info().width() : 0;
}
int GrBackendTexture::height() const {
  return fTexture ? fTexture->info().height() : 0;
}
SkISize GrBackendTexture::dimensions() const {
  return {this->width(), this->height()};
}

const std::string& GrBackendTexture::getLabel() const {
  static const std::string* empty = new std::string();
  return fTexture ? fTexture->label() : *empty;
}

SkColorType GrBackendTexture::colorType() const {
  return fTexture ? fTexture->info().colorType() : kUnknown_SkColorType;
}

bool GrBackendTexture::isSameTexture(const GrBackendTexture& other) const {
  return fTexture && fTexture == other.fTexture;
}
