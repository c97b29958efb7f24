// Copyright Orvo Studio authors.
#pragma once

// Edits a property with a list of `items`: an int property takes the chosen
// index, any other the chosen item.
//
// Threading: a plain value; any thread.

#include <QtQml/QJSValue>

#include "InputWidgetControl.h"

namespace Orvo {

class ComboBoxWidgetControl : public InputWidgetControl
{
    Q_GADGET
    Q_PROPERTY(QJSValue items READ items CONSTANT)

public:
    ComboBoxWidgetControl() = default;
    Q_INVOKABLE ComboBoxWidgetControl(bool invisible, const QString& label, const QString& property,
                                      const QString& toolTip, const QJSValue& items)
        : InputWidgetControl(ComboBox, invisible, label, property, toolTip)
        , m_items(items)
    {
    }

    QJSValue items() const { return m_items; }

private:
    QJSValue m_items;
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::ComboBoxWidgetControl)
