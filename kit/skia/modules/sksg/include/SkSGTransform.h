// Copyright Orvo Studio authors.
#ifndef SkSGTransform_DEFINED
#define SkSGTransform_DEFINED

#include "modules/sksg/include/SkSGMatrix.h"
#include "modules/sksg/include/SkSGTransformEffect.h"
#include "modules/sksg/include/SkSGTransformNode.h"

#endif  // SkSGTransform_DEFINED
