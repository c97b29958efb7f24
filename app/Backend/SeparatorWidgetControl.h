// Copyright Orvo Studio authors.
#pragma once

// A line between groups of controls.
//
// Threading: a plain value; any thread.

#include "WidgetControl.h"

namespace Orvo {

class SeparatorWidgetControl : public WidgetControl
{
    Q_GADGET

public:
    SeparatorWidgetControl() = default;
    Q_INVOKABLE explicit SeparatorWidgetControl(bool invisible)
        : WidgetControl(Separator, invisible)
    {
    }
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::SeparatorWidgetControl)
