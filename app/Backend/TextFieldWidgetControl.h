// Copyright Orvo Studio authors.
#pragma once

// Edits a string property in one line; the text is written when editing
// finishes.
//
// Threading: a plain value; any thread.

#include "InputWidgetControl.h"

namespace Orvo {

class TextFieldWidgetControl : public InputWidgetControl
{
    Q_GADGET

public:
    TextFieldWidgetControl() = default;
    Q_INVOKABLE TextFieldWidgetControl(bool invisible, const QString& label, const QString& property,
                                      const QString& toolTip)
        : InputWidgetControl(TextField, invisible, label, property, toolTip)
    {
    }
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::TextFieldWidgetControl)
