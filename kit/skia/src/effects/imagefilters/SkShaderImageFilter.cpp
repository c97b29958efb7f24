// Copyright Orvo Studio authors.
#include <vector>

#include "include/effects/SkImageFilters.h"
#include "src/effects/imagefilters/SkFilterPixels.h"
#include "src/effects/imagefilters/SkImageFilter_Base.h"
#include "src/shaders/SkShaderBase.h"

namespace {

// The shader over the whole requested output (within the crop). It has no
// input and produces colour from nothing.
class SkShaderImageFilter final : public SkImageFilter_Base {
 public:
  SkShaderImageFilter(sk_sp<SkShader> shader, const SkRect* crop)
      : SkImageFilter_Base({}, crop), fShader(std::move(shader)) {}
  bool affectsTransparentBlack() const override { return true; }
  SkIRect onFilterNodeBounds(const SkIRect& src,
                             const SkMatrix& ctm,
                             MapDirection direction) const override {
    if (direction == kForward_MapDirection) {
      if (auto crop = this->deviceCrop(ctm))
        return *crop;
    }
    return src;
  }
  SkRect onComputeFastBounds(const SkRect& bounds) const override {
    return this->cropRect() ? *this->cropRect() : bounds;
  }

 protected:
  SkFilterResult onFilterImage(const Context& ctx) const override {
    SkIRect area = ctx.fDesiredOutput;
    SkShaderContextRec rec;
    rec.fMatrix = ctx.fCTM;
    rec.fDstColorSpace = ctx.fColorSpace.get();
    std::unique_ptr<SkShaderContext> context = as_SB(fShader)->makeContext(rec);
    if (!context)
      return SkFilterResult();
    SkFilterResult out = SkFilterResult::Make(area, ctx.fColorSpace);
    std::vector<SkPMColor4f> row(static_cast<size_t>(area.width()));
    for (int y = area.fTop; y < area.fBottom; ++y) {
      context->shadeSpan(area.fLeft, y, row.data(), area.width());
      uint32_t* dst = out.writableRow(y);
      for (int i = 0; i < area.width(); ++i)
        dst[i] = SkFilterPack(row[static_cast<size_t>(i)]);
    }
    return out;
  }

 private:
  sk_sp<SkShader> fShader;
};

}  // namespace

sk_sp<SkImageFilter> SkImageFilters::Shader(sk_sp<SkShader> shader,
                                            Dither,
                                            const CropRect& cropRect) {
  if (!shader)
    shader = SkShaders::Empty();
  return sk_make_sp<SkShaderImageFilter>(std::move(shader), cropRect);
}
