// Copyright Orvo Studio authors.
#pragma once

// Edits a string property with the font families of the system.
//
// Threading: a plain value; any thread.

#include "InputWidgetControl.h"

namespace Orvo {

class FontPickerWidgetControl : public InputWidgetControl
{
    Q_GADGET

public:
    FontPickerWidgetControl() = default;
    Q_INVOKABLE FontPickerWidgetControl(bool invisible, const QString& label, const QString& property,
                                       const QString& toolTip)
        : InputWidgetControl(FontPicker, invisible, label, property, toolTip)
    {
    }
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::FontPickerWidgetControl)
