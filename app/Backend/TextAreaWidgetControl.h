// Copyright Orvo Studio authors.
#pragma once

// Edits a string property in several lines; the text is written on every
// change.
//
// Threading: a plain value; any thread.

#include "InputWidgetControl.h"

namespace Orvo {

class TextAreaWidgetControl : public InputWidgetControl
{
    Q_GADGET

public:
    TextAreaWidgetControl() = default;
    Q_INVOKABLE TextAreaWidgetControl(bool invisible, const QString& label, const QString& property,
                                     const QString& toolTip)
        : InputWidgetControl(TextArea, invisible, label, property, toolTip)
    {
    }
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::TextAreaWidgetControl)
