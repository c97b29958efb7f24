// Copyright Orvo Studio authors.
#pragma once

// Edits a number with a slider and a text field of `decimals` places. With
// `valueMapping` "log" the slider is logarithmic (see sliderPositionToValue).
//
// Threading: a plain value; any thread.

#include <QtQml/QJSValue>

#include "InputWidgetControl.h"

namespace Orvo {

class TextFieldSliderWidgetControl : public InputWidgetControl
{
    Q_GADGET
    Q_PROPERTY(QJSValue from READ from CONSTANT)
    Q_PROPERTY(QJSValue to READ to CONSTANT)
    Q_PROPERTY(int decimals READ decimals CONSTANT)
    Q_PROPERTY(QString suffix READ suffix CONSTANT)
    Q_PROPERTY(QString valueMapping READ valueMapping CONSTANT)

public:
    TextFieldSliderWidgetControl() = default;
    Q_INVOKABLE TextFieldSliderWidgetControl(bool invisible, const QString& label, const QString& property,
                                             const QString& toolTip, const QJSValue& from, const QJSValue& to,
                                             int decimals, const QString& suffix, const QString& valueMapping)
        : InputWidgetControl(TextFieldSlider, invisible, label, property, toolTip)
        , m_from(from)
        , m_to(to)
        , m_decimals(decimals)
        , m_suffix(suffix)
        , m_valueMapping(valueMapping)
    {
    }

    QJSValue from() const { return m_from; }
    QJSValue to() const { return m_to; }
    int decimals() const { return m_decimals; }
    QString suffix() const { return m_suffix; }
    QString valueMapping() const { return m_valueMapping; }

    // The log mapping: position p is the value sign(p) * (10^|p| - 1), and
    // back, value v is at sign(v) * log10(1 + |v|).
    Q_INVOKABLE static double logPositionToValue(double position);
    Q_INVOKABLE static double logValueToPosition(double value);

private:
    QJSValue m_from;
    QJSValue m_to;
    int m_decimals = 0;
    QString m_suffix;
    QString m_valueMapping;
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::TextFieldSliderWidgetControl)
