// Copyright Orvo Studio authors.
#ifndef SkSGPaint_DEFINED
#define SkSGPaint_DEFINED

#include "modules/sksg/include/SkSGColor.h"
#include "modules/sksg/include/SkSGPaintNode.h"
#include "modules/sksg/include/SkSGShaderPaint.h"

#endif  // SkSGPaint_DEFINED
