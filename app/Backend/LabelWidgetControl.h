// Copyright Orvo Studio authors.
#pragma once

// Shows `text`; edits nothing.
//
// Threading: a plain value; any thread.

#include "WidgetControl.h"

namespace Orvo {

class LabelWidgetControl : public WidgetControl
{
    Q_GADGET
    Q_PROPERTY(QString text READ text CONSTANT)

public:
    LabelWidgetControl() = default;
    Q_INVOKABLE LabelWidgetControl(bool invisible, const QString& text)
        : WidgetControl(Label, invisible)
        , m_text(text)
    {
    }

    QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::LabelWidgetControl)
