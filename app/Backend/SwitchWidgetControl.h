// Copyright Orvo Studio authors.
#pragma once

// Edits a bool property with a switch beside the label.
//
// Threading: a plain value; any thread.

#include "InputWidgetControl.h"

namespace Orvo {

class SwitchWidgetControl : public InputWidgetControl
{
    Q_GADGET

public:
    SwitchWidgetControl() = default;
    Q_INVOKABLE SwitchWidgetControl(bool invisible, const QString& label, const QString& property,
                                   const QString& toolTip)
        : InputWidgetControl(Switch, invisible, label, property, toolTip)
    {
    }
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::SwitchWidgetControl)
