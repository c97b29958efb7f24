// Copyright Orvo Studio authors.
#include "include/effects/SkImageFilters.h"
#include "src/effects/imagefilters/SkImageFilter_Base.h"

namespace {

// `outer` run on the output of `inner`.
class SkComposeImageFilter final : public SkImageFilter_Base {
 public:
  SkComposeImageFilter(sk_sp<SkImageFilter> outer, sk_sp<SkImageFilter> inner)
      : SkImageFilter_Base({}, nullptr), fOuter(std::move(outer)), fInner(std::move(inner)) {}

  bool affectsTransparentBlack() const override {
    return as_IFB(fOuter)->affectsTransparentBlack() || as_IFB(fInner)->affectsTransparentBlack();
  }
  SkIRect onFilterNodeBounds(const SkIRect& src,
                             const SkMatrix& ctm,
                             MapDirection direction) const override {
    if (direction == kForward_MapDirection) {
      return as_IFB(fOuter)->filterBoundsImpl(as_IFB(fInner)->filterBoundsImpl(src, ctm, direction),
                                              ctm, direction);
    }
    return as_IFB(fInner)->filterBoundsImpl(as_IFB(fOuter)->filterBoundsImpl(src, ctm, direction),
                                            ctm, direction);
  }
  SkRect onComputeFastBounds(const SkRect& bounds) const override {
    return as_IFB(fOuter)->fastBoundsImpl(as_IFB(fInner)->fastBoundsImpl(bounds));
  }

 protected:
  SkFilterResult onFilterImage(const Context& ctx) const override {
    Context innerContext = ctx;
    innerContext.fDesiredOutput =
        as_IFB(fOuter)->filterBoundsImpl(ctx.fDesiredOutput, ctx.fCTM, kReverse_MapDirection);
    SkFilterResult inner = as_IFB(fInner)->filterImage(innerContext);
    Context outerContext = ctx;
    outerContext.fSource = inner;
    return as_IFB(fOuter)->filterImage(outerContext);
  }

 private:
  sk_sp<SkImageFilter> fOuter, fInner;
};

// Nothing, whatever the input.
class SkEmptyImageFilter final : public SkImageFilter_Base {
 public:
  SkEmptyImageFilter() : SkImageFilter_Base({}, nullptr) {}
  SkIRect onFilterNodeBounds(const SkIRect&, const SkMatrix&, MapDirection) const override {
    return SkIRect::MakeEmpty();
  }
  SkRect onComputeFastBounds(const SkRect&) const override { return SkRect::MakeEmpty(); }

 protected:
  SkFilterResult onFilterImage(const Context&) const override { return SkFilterResult(); }
};

}  // namespace

sk_sp<SkImageFilter> SkImageFilters::Compose(sk_sp<SkImageFilter> outer,
                                             sk_sp<SkImageFilter> inner) {
  if (!outer)
    return inner;
  if (!inner)
    return outer;
  return sk_make_sp<SkComposeImageFilter>(std::move(outer), std::move(inner));
}

sk_sp<SkImageFilter> SkImageFilters::Empty() {
  static SkImageFilter* empty = new SkEmptyImageFilter();
  return sk_ref_sp(empty);
}
