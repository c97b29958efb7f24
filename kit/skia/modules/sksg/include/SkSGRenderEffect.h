// Copyright Orvo Studio authors.
#ifndef SkSGRenderEffect_DEFINED
#define SkSGRenderEffect_DEFINED

#include "modules/sksg/include/SkSGBlenderEffect.h"
#include "modules/sksg/include/SkSGBlurImageFilter.h"
#include "modules/sksg/include/SkSGExternalImageFilter.h"
#include "modules/sksg/include/SkSGImageFilter.h"
#include "modules/sksg/include/SkSGImageFilterEffect.h"
#include "modules/sksg/include/SkSGMaskShaderEffect.h"
#include "modules/sksg/include/SkSGShaderEffect.h"

#endif  // SkSGRenderEffect_DEFINED
