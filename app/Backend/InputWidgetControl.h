// Copyright Orvo Studio authors.
#pragma once

// A control that edits one property of the widget's shared state object,
// named by `property`; shows `label` and, when not empty, `toolTip`.
//
// Threading: a plain value; any thread.

#include "WidgetControl.h"

namespace Orvo {

class InputWidgetControl : public WidgetControl
{
    Q_GADGET
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString property READ property CONSTANT)
    Q_PROPERTY(QString toolTip READ toolTip CONSTANT)

public:
    Q_INVOKABLE InputWidgetControl() = default;

    QString label() const { return m_label; }
    QString property() const { return m_property; }
    QString toolTip() const { return m_toolTip; }

protected:
    InputWidgetControl(ControlType type, bool invisible, const QString& label, const QString& property,
                       const QString& toolTip)
        : WidgetControl(type, invisible)
        , m_label(label)
        , m_property(property)
        , m_toolTip(toolTip)
    {
    }

private:
    QString m_label;
    QString m_property;
    QString m_toolTip;
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::InputWidgetControl)
