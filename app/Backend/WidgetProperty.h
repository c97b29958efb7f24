// Copyright Orvo Studio authors.
#pragma once

// One property of a widget's shared state object, as the widget's schema
// declares it: a name, a type and the value a reset returns to. Immutable.
// QML makes one with `new Orvo.widgetProperty(name, type, defaultValue)`.
//
// Threading: a plain value; any thread.

#include <cstdint>

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/QJSValue>

namespace Orvo {

class WidgetProperty
{
    Q_GADGET
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(Type type READ type CONSTANT)
    Q_PROPERTY(QJSValue defaultValue READ defaultValue CONSTANT)

public:
    enum Type : int32_t { Int = 0, Real = 1, String = 2, Color = 3, Bool = 4 };
    Q_ENUM(Type)

    WidgetProperty() = default;
    Q_INVOKABLE WidgetProperty(const QString& name, Type type, const QJSValue& defaultValue);
    virtual ~WidgetProperty();

    // "int", "real", "string", "color", "bool": the QML property types of the
    // state object and the type names of a schema.
    static QString TypeToString(Type type);

    QString name() const { return m_name; }
    Type type() const { return m_type; }
    QJSValue defaultValue() const { return m_defaultValue; }

    // Whether `value` is the default: colours compare as colours ("#FFFFFF"
    // is white whatever its spelling); otherwise strict equality, so the
    // text "0" is not the number 0.
    Q_INVOKABLE bool equalsDefaultValue(const QJSValue& value) const;

private:
    QString m_name;
    Type m_type = Int;
    QJSValue m_defaultValue;
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::WidgetProperty)
