// Copyright Orvo Studio authors.
#include "ValueTypeFactory.h"

namespace Orvo {

ValueTypeFactory::ValueTypeFactory() = default;

ValueTypeFactory::~ValueTypeFactory() = default;

streamcore::Error ValueTypeFactory::error(const QString& message) const
{
    return ErrorForeignValueType(message).error();
}

} // namespace Orvo
