// Copyright Orvo Studio authors.
#include "Core/IdentifiedObject.h"

namespace Orvo {

IdentifiedObject::~IdentifiedObject() = default;

} // namespace Orvo
