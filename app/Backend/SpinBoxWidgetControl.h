// Copyright Orvo Studio authors.
#pragma once

// Edits an int property with a spin box bounded by `from` and `to`, showing
// `suffix`.
//
// Threading: a plain value; any thread.

#include <QtQml/QJSValue>

#include "InputWidgetControl.h"

namespace Orvo {

class SpinBoxWidgetControl : public InputWidgetControl
{
    Q_GADGET
    Q_PROPERTY(QJSValue from READ from CONSTANT)
    Q_PROPERTY(QJSValue to READ to CONSTANT)
    Q_PROPERTY(QString suffix READ suffix CONSTANT)

public:
    SpinBoxWidgetControl() = default;
    Q_INVOKABLE SpinBoxWidgetControl(bool invisible, const QString& label, const QString& property,
                                     const QString& toolTip, const QJSValue& from, const QJSValue& to,
                                     const QString& suffix)
        : InputWidgetControl(SpinBox, invisible, label, property, toolTip)
        , m_from(from)
        , m_to(to)
        , m_suffix(suffix)
    {
    }

    QJSValue from() const { return m_from; }
    QJSValue to() const { return m_to; }
    QString suffix() const { return m_suffix; }

private:
    QJSValue m_from;
    QJSValue m_to;
    QString m_suffix;
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::SpinBoxWidgetControl)
