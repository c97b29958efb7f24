// Copyright Orvo Studio authors.
#include "WidgetProperty.h"

#include <optional>

#include <QtCore/QVariant>
#include <QtGui/QColor>

namespace Orvo {

namespace {

std::optional<QColor> ColorOf(const QJSValue& value)
{
    const QVariant variant = value.toVariant();
    if (variant.metaType() == QMetaType::fromType<QColor>())
        return variant.value<QColor>();
    if (value.isString()) {
        const QColor color = QColor::fromString(value.toString());
        if (color.isValid())
            return color;
    }
    return std::nullopt;
}

} // namespace

WidgetProperty::WidgetProperty(const QString& name, Type type, const QJSValue& defaultValue)
    : m_name(name)
    , m_type(type)
    , m_defaultValue(defaultValue)
{
}

WidgetProperty::~WidgetProperty() = default;

QString WidgetProperty::TypeToString(Type type)
{
    switch (type) {
    case Int:
        return QStringLiteral("int");
    case Real:
        return QStringLiteral("real");
    case String:
        return QStringLiteral("string");
    case Color:
        return QStringLiteral("color");
    case Bool:
        return QStringLiteral("bool");
    }
    return QString();
}

bool WidgetProperty::equalsDefaultValue(const QJSValue& value) const
{
    if (m_type == Color) {
        const std::optional<QColor> current = ColorOf(value);
        const std::optional<QColor> fallback = ColorOf(m_defaultValue);
        if (current && fallback && current->rgba() == fallback->rgba())
            return true;
    }
    return value.strictlyEquals(m_defaultValue);
}

} // namespace Orvo
