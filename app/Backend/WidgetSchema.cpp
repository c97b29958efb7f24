// Copyright Orvo Studio authors.
#include "WidgetSchema.h"

#include <limits>

#include <QtCore/QRegularExpression>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include "ButtonWidgetControl.h"
#include "ColorTextFieldWidgetControl.h"
#include "ComboBoxWidgetControl.h"
#include "FontPickerWidgetControl.h"
#include "LabelWidgetControl.h"
#include "SeparatorWidgetControl.h"
#include "SpinBoxWidgetControl.h"
#include "SwitchWidgetControl.h"
#include "TextAreaWidgetControl.h"
#include "TextFieldSliderWidgetControl.h"
#include "TextFieldWidgetControl.h"
#include "base/check.h"
#include "base/logging.h"

namespace Orvo::WidgetSchema {

namespace {

constexpr const char* kReservedWords[] = {
    "property", "signal", "id",      "on",       "import",   "as",      "if",         "else",
    "for",      "while",  "break",   "continue", "switch",   "case",    "var",        "in",
    "throw",    "try",    "catch",   "finally",  "this",     "typeof",  "void",       "with",
    "return",   "let",    "const",   "class",    "extends",  "delete",  "new",        "instanceof",
    "super",    "debugger", "export", "default",
};

void warn(const QString& text)
{
    LOG(WARNING) << text.toStdString();
}

// Entries of `schema[key]` when it is an array; nothing otherwise.
QList<QJSValue> entriesOf(const QJSValue& schema, const char* key)
{
    QList<QJSValue> entries;
    const QJSValue array = schema.property(QString::fromLatin1(key));
    if (!array.isArray())
        return entries;
    const quint32 length = array.property(QStringLiteral("length")).toUInt();
    for (quint32 i = 0; i < length; ++i)
        entries.append(array.property(i));
    return entries;
}

// The entry's valid name, or nothing after a warning; `what` is "property"
// or "signal".
std::optional<QString> validName(const QJSValue& entry, const QString& what)
{
    if (!entry.hasOwnProperty(QStringLiteral("name"))) {
        warn(QStringLiteral("Widget %1 has no name.").arg(what));
        return std::nullopt;
    }
    const QJSValue name = entry.property(QStringLiteral("name"));
    if (!name.isString()) {
        warn(QStringLiteral("Widget %1 name is not a string.").arg(what));
        return std::nullopt;
    }
    if (const std::optional<QString> reason = invalidNameReason(name.toString())) {
        warn(QStringLiteral("Widget %1 has invalid name: ").arg(what) + *reason);
        return std::nullopt;
    }
    return name.toString();
}

std::optional<WidgetProperty::Type> typeFromString(const QString& text)
{
    for (auto type : {WidgetProperty::Int, WidgetProperty::Real, WidgetProperty::String, WidgetProperty::Color,
                      WidgetProperty::Bool}) {
        if (WidgetProperty::TypeToString(type) == text)
            return type;
    }
    return std::nullopt;
}

QJSValue defaultValueOf(WidgetProperty::Type type)
{
    switch (type) {
    case WidgetProperty::Int:
    case WidgetProperty::Real:
        return QJSValue(0);
    case WidgetProperty::String:
        return QJSValue(QString());
    case WidgetProperty::Color:
        return QJSValue(QStringLiteral("#FFFFFF"));
    case WidgetProperty::Bool:
        return QJSValue(false);
    }
    return QJSValue();
}

// The non-empty string at `key`, or nothing after `missing` or `notString`.
std::optional<QString> requiredString(const QJSValue& entry, const char* key, const char* missing,
                                      const char* notString)
{
    const QString name = QString::fromLatin1(key);
    if (!entry.hasOwnProperty(name)) {
        warn(QString::fromLatin1(missing));
        return std::nullopt;
    }
    const QJSValue value = entry.property(name);
    if (!value.isString() || value.toString().isEmpty()) {
        warn(QString::fromLatin1(notString));
        return std::nullopt;
    }
    return value.toString();
}

QString optionalString(const QJSValue& entry, const char* key)
{
    const QJSValue value = entry.property(QString::fromLatin1(key));
    return value.isString() ? value.toString() : QString();
}

QJSValue numberOr(const QJSValue& entry, const char* key, int fallback)
{
    const QJSValue value = entry.property(QString::fromLatin1(key));
    return value.isNumber() ? value : QJSValue(fallback);
}

std::optional<WidgetControl::ControlType> controlTypeFromString(const QString& text)
{
    for (int i = WidgetControl::SpinBox; i <= WidgetControl::Button; ++i) {
        const auto type = static_cast<WidgetControl::ControlType>(i);
        if (WidgetControl::ControlTypeToString(type) == text)
            return type;
    }
    return std::nullopt;
}

std::optional<QVariant> controlFromEntry(const QJSValue& entry)
{
    if (!entry.hasOwnProperty(QStringLiteral("controlType"))) {
        warn(QStringLiteral("Widget control has no controlType."));
        return std::nullopt;
    }
    const QJSValue typeName = entry.property(QStringLiteral("controlType"));
    if (!typeName.isString()) {
        warn(QStringLiteral("Widget control controlType is not a string."));
        return std::nullopt;
    }
    const std::optional<WidgetControl::ControlType> type = controlTypeFromString(typeName.toString());
    if (!type) {
        warn(QStringLiteral("Unknown widget property control type: ") + typeName.toString());
        return std::nullopt;
    }
    const QJSValue invisibleValue = entry.property(QStringLiteral("invisible"));
    const bool invisible = invisibleValue.isBool() && invisibleValue.toBool();
    if (*type == WidgetControl::Label)
        return QVariant::fromValue(LabelWidgetControl(invisible, optionalString(entry, "text")));
    if (*type == WidgetControl::Separator)
        return QVariant::fromValue(SeparatorWidgetControl(invisible));
    const QString label = optionalString(entry, "label");
    const QString toolTip = optionalString(entry, "toolTip");
    if (*type == WidgetControl::Button) {
        const std::optional<QString> signalName =
            requiredString(entry, "triggerSignalOnClick", "Widget button control has no triggerSignalOnClick value.",
                           "Widget button control triggerSignalOnClick value is not a string.");
        if (!signalName)
            return std::nullopt;
        return QVariant::fromValue(ButtonWidgetControl(invisible, label, *signalName, toolTip));
    }
    const std::optional<QString> property =
        requiredString(entry, "property", "Widget input control has no property target.",
                       "Widget input control property target is not a string.");
    if (!property)
        return std::nullopt;
    const QJSValue from = numberOr(entry, "from", std::numeric_limits<int32_t>::min());
    const QJSValue to = numberOr(entry, "to", std::numeric_limits<int32_t>::max());
    switch (*type) {
    case WidgetControl::SpinBox:
        return QVariant::fromValue(
            SpinBoxWidgetControl(invisible, label, *property, toolTip, from, to, optionalString(entry, "suffix")));
    case WidgetControl::TextFieldSlider: {
        const QJSValue decimalsValue = entry.property(QStringLiteral("decimals"));
        const bool integral = decimalsValue.isNumber() && std::isfinite(decimalsValue.toNumber()) &&
                              decimalsValue.toNumber() == std::trunc(decimalsValue.toNumber());
        const QString mapping = optionalString(entry, "valueMapping") == QLatin1String("log")
            ? QStringLiteral("log")
            : QString();
        return QVariant::fromValue(TextFieldSliderWidgetControl(invisible, label, *property, toolTip, from, to,
                                                                integral ? decimalsValue.toInt() : 0,
                                                                optionalString(entry, "suffix"), mapping));
    }
    case WidgetControl::ColorTextField: {
        const bool showOpacity = !entry.hasOwnProperty(QStringLiteral("showOpacityField"))
            || entry.property(QStringLiteral("showOpacityField")).toBool();
        return QVariant::fromValue(ColorTextFieldWidgetControl(invisible, label, *property, toolTip, showOpacity));
    }
    case WidgetControl::ComboBox:
        if (!entry.hasOwnProperty(QStringLiteral("items"))) {
            warn(QStringLiteral("ComboBox control needs items value."));
            return std::nullopt;
        }
        return QVariant::fromValue(
            ComboBoxWidgetControl(invisible, label, *property, toolTip, entry.property(QStringLiteral("items"))));
    case WidgetControl::TextField:
        return QVariant::fromValue(TextFieldWidgetControl(invisible, label, *property, toolTip));
    case WidgetControl::TextArea:
        return QVariant::fromValue(TextAreaWidgetControl(invisible, label, *property, toolTip));
    case WidgetControl::Switch:
        return QVariant::fromValue(SwitchWidgetControl(invisible, label, *property, toolTip));
    case WidgetControl::FontPicker:
        return QVariant::fromValue(FontPickerWidgetControl(invisible, label, *property, toolTip));
    case WidgetControl::Label:
    case WidgetControl::Separator:
    case WidgetControl::Button:
        break;
    }
    NOTREACHED();
    return std::nullopt;
}

} // namespace

std::optional<QString> invalidNameReason(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("Property name must be a non-empty string.");
    // Anchored: the whole name must match, not a part of it. ASCII only, so
    // that what QML accepts as an identifier is never in doubt.
    static const QRegularExpression kIdentifier(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*")));
    if (!kIdentifier.match(name).hasMatch()) {
        return QStringLiteral(
            "Property name must start with a letter or underscore, followed by letters, digits, or underscores.");
    }
    for (const char* word : kReservedWords) {
        if (name == QLatin1String(word))
            return QStringLiteral("'%1' is a reserved keyword in QML or JavaScript.").arg(name);
    }
    return std::nullopt;
}

QList<WidgetProperty> propertiesFromSchema(const QJSValue& schema)
{
    QList<WidgetProperty> properties;
    for (const QJSValue& entry : entriesOf(schema, "properties")) {
        const std::optional<QString> name = validName(entry, QStringLiteral("property"));
        if (!name)
            continue;
        if (!entry.hasOwnProperty(QStringLiteral("type"))) {
            warn(QStringLiteral("Widget property has no type."));
            continue;
        }
        const QJSValue typeName = entry.property(QStringLiteral("type"));
        if (!typeName.isString()) {
            warn(QStringLiteral("Widget property type is not a string."));
            continue;
        }
        const std::optional<WidgetProperty::Type> type = typeFromString(typeName.toString());
        if (!type) {
            warn(QStringLiteral("Unknown widget property type: ") + typeName.toString());
            continue;
        }
        const QJSValue defaultValue = entry.hasOwnProperty(QStringLiteral("defaultValue"))
            ? entry.property(QStringLiteral("defaultValue"))
            : defaultValueOf(*type);
        properties.append(WidgetProperty(*name, *type, defaultValue));
    }
    return properties;
}

QStringList signalsFromSchema(const QJSValue& schema)
{
    QStringList names;
    for (const QJSValue& entry : entriesOf(schema, "signals")) {
        if (const std::optional<QString> name = validName(entry, QStringLiteral("signal")))
            names.append(*name);
    }
    return names;
}

QVariantList controlsFromSchema(const QJSValue& schema)
{
    QVariantList controls;
    for (const QJSValue& entry : entriesOf(schema, "controls")) {
        if (std::optional<QVariant> control = controlFromEntry(entry))
            controls.append(*control);
    }
    return controls;
}

QString stateObjectSource(const QList<WidgetProperty>& properties, const QStringList& signalNames)
{
    QString source = QStringLiteral("import QtQuick\nQtObject {\n");
    // Names reach the source only after the anchored match; a property made
    // elsewhere with another name is left out.
    for (const WidgetProperty& property : properties) {
        if (invalidNameReason(property.name())) {
            warn(QStringLiteral("Widget property left out of the state object: invalid name."));
            continue;
        }
        source += QStringLiteral("    property %1 %2\n").arg(WidgetProperty::TypeToString(property.type()),
                                                           property.name());
    }
    for (const QString& name : signalNames) {
        if (invalidNameReason(name)) {
            warn(QStringLiteral("Widget signal left out of the state object: invalid name."));
            continue;
        }
        source += QStringLiteral("    signal %1()\n").arg(name);
    }
    source += QStringLiteral("}\n");
    return source;
}

std::unique_ptr<QObject> createStateObject(QQmlEngine* engine, const QList<WidgetProperty>& properties,
                                           const QStringList& signalNames)
{
    QQmlComponent component(engine);
    component.setData(stateObjectSource(properties, signalNames).toUtf8(), QUrl());
    std::unique_ptr<QObject> object(component.create());
    if (!object) {
        warn(QStringLiteral("Widget state object could not be made: ") + component.errorString());
        return nullptr;
    }
    for (const WidgetProperty& property : properties)
        object->setProperty(property.name().toUtf8().constData(), property.defaultValue().toVariant());
    return object;
}

} // namespace Orvo::WidgetSchema
