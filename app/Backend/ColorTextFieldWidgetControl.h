// Copyright Orvo Studio authors.
#pragma once

// Edits a color property with a colour field and dialog; the opacity field
// shows per `showOpacityField`.
//
// Threading: a plain value; any thread.

#include "InputWidgetControl.h"

namespace Orvo {

class ColorTextFieldWidgetControl : public InputWidgetControl
{
    Q_GADGET
    Q_PROPERTY(bool showOpacityField READ showOpacityField CONSTANT)

public:
    ColorTextFieldWidgetControl() = default;
    Q_INVOKABLE ColorTextFieldWidgetControl(bool invisible, const QString& label, const QString& property,
                                            const QString& toolTip, bool showOpacityField)
        : InputWidgetControl(ColorTextField, invisible, label, property, toolTip)
        , m_showOpacityField(showOpacityField)
    {
    }

    bool showOpacityField() const { return m_showOpacityField; }

private:
    bool m_showOpacityField = true;
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::ColorTextFieldWidgetControl)
