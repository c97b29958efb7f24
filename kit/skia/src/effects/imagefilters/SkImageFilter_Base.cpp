// Copyright Orvo Studio authors.
#include "src/effects/imagefilters/SkImageFilter_Base.h"

#include <algorithm>
#include <cstring>

SkImageFilter_Base::SkImageFilter_Base(std::vector<sk_sp<SkImageFilter>> inputs,
                                       const SkRect* cropRect)
    : fInputs(std::move(inputs)) {
  if (cropRect)
    fCropRect = *cropRect;
}

std::optional<SkIRect> SkImageFilter_Base::deviceCrop(const SkMatrix& ctm) const {
  if (!fCropRect)
    return std::nullopt;
  SkRect mapped = ctm.mapRect(*fCropRect);
  // Crops are pixel-exact for the usual integral rectangles; fractional ones
  // round to the nearest pixel edge.
  return mapped.round();
}

SkIRect SkImageFilter_Base::onFilterNodeBounds(const SkIRect& src,
                                               const SkMatrix&,
                                               MapDirection) const {
  return src;
}

SkRect SkImageFilter_Base::onComputeFastBounds(const SkRect& bounds) const {
  return bounds;
}

SkIRect SkImageFilter_Base::onInputBounds(const SkIRect& desiredOutput, const SkMatrix& ctm) const {
  return this->onFilterNodeBounds(desiredOutput, ctm, kReverse_MapDirection);
}

SkFilterResult SkImageFilter_Base::filterInput(int i, const Context& context) const {
  const SkImageFilter* in = this->input(i);
  Context inputContext = context;
  inputContext.fDesiredOutput = this->onInputBounds(context.fDesiredOutput, context.fCTM);
  if (!in)
    return SkCropResult(context.fSource, inputContext.fDesiredOutput);
  return as_IFB(in)->filterImage(inputContext);
}

SkFilterResult SkImageFilter_Base::filterImage(const Context& context) const {
  Context c = context;
  if (auto crop = this->deviceCrop(context.fCTM)) {
    if (!c.fDesiredOutput.intersect(*crop))
      return SkFilterResult();
  }
  if (c.fDesiredOutput.isEmpty())
    return SkFilterResult();
  SkFilterResult result = this->onFilterImage(c);
  return SkCropResult(result, c.fDesiredOutput);
}

SkIRect SkImageFilter_Base::filterBoundsImpl(const SkIRect& src,
                                             const SkMatrix& ctm,
                                             MapDirection direction) const {
  if (direction == kReverse_MapDirection) {
    SkIRect wanted = src;
    if (auto crop = this->deviceCrop(ctm)) {
      if (!wanted.intersect(*crop))
        return SkIRect::MakeEmpty();
    }
    SkIRect needed = this->onFilterNodeBounds(wanted, ctm, direction);
    if (fInputs.empty())
      return needed;
    SkIRect total = SkIRect::MakeEmpty();
    for (const auto& in : fInputs) {
      total.join(in ? as_IFB(in)->filterBoundsImpl(needed, ctm, direction) : needed);
    }
    return total;
  }
  SkIRect inputs = src;
  if (!fInputs.empty()) {
    inputs = SkIRect::MakeEmpty();
    for (const auto& in : fInputs)
      inputs.join(in ? as_IFB(in)->filterBoundsImpl(src, ctm, direction) : src);
  }
  SkIRect out = this->onFilterNodeBounds(inputs, ctm, direction);
  if (auto crop = this->deviceCrop(ctm)) {
    if (this->affectsTransparentBlack())
      return *crop;
    if (!out.intersect(*crop))
      return SkIRect::MakeEmpty();
  }
  return out;
}

SkRect SkImageFilter_Base::fastBoundsImpl(const SkRect& bounds) const {
  SkRect inputs = bounds;
  if (!fInputs.empty()) {
    inputs = SkRect::MakeEmpty();
    for (const auto& in : fInputs) {
      SkRect b = in ? as_IFB(in)->fastBoundsImpl(bounds) : bounds;
      inputs.join(b);
    }
  }
  SkRect out = this->onComputeFastBounds(inputs);
  if (fCropRect) {
    if (this->affectsTransparentBlack())
      return *fCropRect;
    if (!out.intersect(*fCropRect))
      return SkRect::MakeEmpty();
  }
  return out;
}

SkIRect SkImageFilter::filterBounds(const SkIRect& src,
                                    const SkMatrix& ctm,
                                    MapDirection direction,
                                    const SkIRect* inputRect) const {
  (void)inputRect;
  return as_IFB(this)->filterBoundsImpl(src, ctm, direction);
}

SkRect SkImageFilter::computeFastBounds(const SkRect& bounds) const {
  return as_IFB(this)->fastBoundsImpl(bounds);
}

bool SkImageFilter::isColorFilterNode(SkColorFilter** filterPtr) const {
  return as_IFB(this)->onIsColorFilterNode(filterPtr);
}

bool SkImageFilter::asAColorFilter(SkColorFilter** filterPtr) const {
  if (this->countInputs() != 1 || this->getInput(0))
    return false;
  if (as_IFB(this)->cropRect())
    return false;
  return this->isColorFilterNode(filterPtr);
}

int SkImageFilter::countInputs() const {
  return as_IFB(this)->inputCount();
}

const SkImageFilter* SkImageFilter::getInput(int i) const {
  return as_IFB(this)->input(i);
}

SkFilterResult SkCropResult(const SkFilterResult& image, const SkIRect& bounds) {
  SkIRect r = image.bounds();
  if (image.isEmpty() || !r.intersect(bounds))
    return SkFilterResult();
  if (r == image.bounds())
    return image;
  SkFilterResult out = SkFilterResult::Make(r, image.pixmap().refColorSpace());
  for (int y = r.fTop; y < r.fBottom; ++y) {
    std::memcpy(out.writableRow(y), image.row(y) + (r.fLeft - image.origin().fX),
                static_cast<size_t>(r.width()) * 4);
  }
  return out;
}

SkFilterResult SkApplyImageFilter(const SkImageFilter* filter,
                                  const SkFilterResult& source,
                                  const SkMatrix& ctm,
                                  const SkIRect& desiredOutput,
                                  sk_sp<SkColorSpace> colorSpace) {
  if (!filter)
    return SkCropResult(source, desiredOutput);
  SkImageFilter_Base::Context context;
  context.fCTM = ctm;
  context.fDesiredOutput = desiredOutput;
  context.fColorSpace = std::move(colorSpace);
  context.fSource = source;
  return as_IFB(filter)->filterImage(context);
}
