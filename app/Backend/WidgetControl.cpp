// Copyright Orvo Studio authors.
#include "WidgetControl.h"

#include <QtCore/QMetaEnum>

namespace Orvo {

WidgetControl::WidgetControl(ControlType type, bool invisible)
    : m_controlType(type)
    , m_invisible(invisible)
{
}

WidgetControl::~WidgetControl() = default;

QString WidgetControl::ControlTypeToString(ControlType type)
{
    return QString::fromLatin1(QMetaEnum::fromType<ControlType>().valueToKey(type));
}

} // namespace Orvo
