// Copyright Orvo Studio authors.
#pragma once

// A button that emits the state object's signal named by
// `triggerSignalOnClick`.
//
// Threading: a plain value; any thread.

#include "WidgetControl.h"

namespace Orvo {

class ButtonWidgetControl : public WidgetControl
{
    Q_GADGET
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString triggerSignalOnClick READ triggerSignalOnClick CONSTANT)
    Q_PROPERTY(QString toolTip READ toolTip CONSTANT)

public:
    ButtonWidgetControl() = default;
    Q_INVOKABLE ButtonWidgetControl(bool invisible, const QString& label, const QString& triggerSignalOnClick,
                                    const QString& toolTip)
        : WidgetControl(Button, invisible)
        , m_label(label)
        , m_triggerSignalOnClick(triggerSignalOnClick)
        , m_toolTip(toolTip)
    {
    }

    QString label() const { return m_label; }
    QString triggerSignalOnClick() const { return m_triggerSignalOnClick; }
    QString toolTip() const { return m_toolTip; }

private:
    QString m_label;
    QString m_triggerSignalOnClick;
    QString m_toolTip;
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::ButtonWidgetControl)
