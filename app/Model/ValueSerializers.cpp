// Copyright Orvo Studio authors.
#include "Model/ValueSerializers.h"

#include <charconv>

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtGui/QColor>

#include "Model/Audio/AudioDeviceDescription.h"
#include "base/check.h"

namespace Orvo {

namespace {

template <typename T> T Checked(const QVariant& variant)
{
    CHECK(variant.canConvert<T>());
    return variant.value<T>();
}

} // namespace

std::string ShortestNumberText(double number)
{
    char plain[64];
    char exponent[64];
    const auto plainEnd
        = std::to_chars(plain, plain + sizeof plain, number, std::chars_format::fixed);
    const auto exponentEnd = std::to_chars(
        exponent, exponent + sizeof exponent, number, std::chars_format::scientific);
    CHECK(plainEnd.ec == std::errc() && exponentEnd.ec == std::errc());
    std::string plainText(plain, plainEnd.ptr);
    std::string exponentText(exponent, exponentEnd.ptr);
    return exponentText.size() < plainText.size() ? exponentText : plainText;
}

template <> base::Value fromQtVariant<int>(const QVariant& variant)
{
    return base::Value(Checked<int>(variant));
}

template <> base::Value fromQtVariant<double>(const QVariant& variant)
{
    return base::Value(Checked<double>(variant));
}

template <> base::Value fromQtVariant<QString>(const QVariant& variant)
{
    return base::Value(Checked<QString>(variant).toStdString());
}

template <> base::Value fromQtVariant<QByteArray>(const QVariant& variant)
{
    const QByteArray bytes = Checked<QByteArray>(variant);
    CHECK(!bytes.isNull());
    return base::Value(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

template <> base::Value fromQtVariant<QPointF>(const QVariant& variant)
{
    const QPointF point = Checked<QPointF>(variant);
    return base::Value(ShortestNumberText(point.x()) + "," + ShortestNumberText(point.y()));
}

template <> base::Value fromQtVariant<QSizeF>(const QVariant& variant)
{
    const QSizeF size = Checked<QSizeF>(variant);
    return base::Value(ShortestNumberText(size.width()) + "x" + ShortestNumberText(size.height()));
}

template <> base::Value fromQtVariant<QRectF>(const QVariant& variant)
{
    const QRectF rect = Checked<QRectF>(variant);
    return base::Value(fromQtVariant<QPointF>(rect.topLeft()).GetString() + " "
        + fromQtVariant<QSizeF>(rect.size()).GetString());
}

template <> base::Value fromQtVariant<QColor>(const QVariant& variant)
{
    return base::Value(Checked<QColor>(variant).name(QColor::HexArgb).toStdString());
}

template <> base::Value fromQtVariant<QVariantList>(const QVariant& variant)
{
    base::Value::List list;
    ToValue(list, Checked<QVariantList>(variant));
    return base::Value(std::move(list));
}

template <> base::Value fromQtVariant<QStringList>(const QVariant& variant)
{
    base::Value::List list;
    ToValue(list, Checked<QStringList>(variant));
    return base::Value(std::move(list));
}

template <> base::Value fromQtVariant<QVariantMap>(const QVariant& variant)
{
    base::Value::Dict dict;
    ToValue(dict, Checked<QVariantMap>(variant));
    return base::Value(std::move(dict));
}

template <> base::Value fromQtVariant<AudioDeviceDescription>(const QVariant& variant)
{
    const AudioDeviceDescription device = Checked<AudioDeviceDescription>(variant);
    base::Value::Dict dict;
    dict.Set("uniqueId", device.platformDescription().unique_id);
    dict.Set("deviceName", device.platformDescription().device_name);
    dict.Set("isInputDevice", device.isInputDevice());
    return base::Value(std::move(dict));
}

void ToValue(base::Value& out, const QVariant& variant)
{
    const QMetaType type = variant.metaType();
    if (type.flags() & QMetaType::IsEnumeration) {
        out = fromQtVariant<QString>(variant.toString());
        return;
    }
    switch (type.id()) {
    case QMetaType::Bool:
        out = base::Value(variant.toBool());
        return;
    case QMetaType::Int:
        out = fromQtVariant<int>(variant);
        return;
    case QMetaType::Double:
        out = fromQtVariant<double>(variant);
        return;
    case QMetaType::QString:
        out = fromQtVariant<QString>(variant);
        return;
    case QMetaType::QStringList:
        out = fromQtVariant<QStringList>(variant);
        return;
    case QMetaType::QVariantList:
        out = fromQtVariant<QVariantList>(variant);
        return;
    case QMetaType::QVariantMap:
        out = fromQtVariant<QVariantMap>(variant);
        return;
    case QMetaType::QByteArray:
        out = fromQtVariant<QByteArray>(variant);
        return;
    case QMetaType::QPointF:
        out = fromQtVariant<QPointF>(variant);
        return;
    case QMetaType::QSizeF:
        out = fromQtVariant<QSizeF>(variant);
        return;
    case QMetaType::QRectF:
        out = fromQtVariant<QRectF>(variant);
        return;
    case QMetaType::QColor:
        out = fromQtVariant<QColor>(variant);
        return;
    default:
        if (type == QMetaType::fromType<AudioDeviceDescription>())
            out = fromQtVariant<AudioDeviceDescription>(variant);
        return;
    }
}

void ToValue(base::Value::List& out, const QVariantList& list)
{
    for (const QVariant& element : list) {
        base::Value value;
        ToValue(value, element);
        out.Append(std::move(value));
    }
}

void ToValue(base::Value::List& out, const QStringList& list)
{
    for (const QString& element : list)
        out.Append(element.toStdString());
}

void ToValue(base::Value::Dict& out, const QVariantMap& map)
{
    for (auto it = map.begin(); it != map.end(); ++it) {
        base::Value value;
        ToValue(value, it.value());
        out.SetByDottedPath(it.key().toStdString(), std::move(value));
    }
}

template <> AudioDeviceDescription fromValue<AudioDeviceDescription>(const base::Value& value)
{
    media::AudioDeviceDescription description;
    bool isInput = true;
    if (const base::Value::Dict* dict = value.GetIfDict()) {
        if (const std::string* name = dict->FindString("deviceName"))
            description.device_name = *name;
        if (const std::string* id = dict->FindString("uniqueId"))
            description.unique_id = *id;
        isInput = dict->FindBool("isInputDevice").value_or(true);
    }
    return AudioDeviceDescription(std::move(description), isInput);
}

void FromValue(const base::Value& value, QVariant& out, int requested)
{
    switch (value.type()) {
    case base::Value::Type::NONE:
        out = QVariant::fromValue(nullptr);
        return;
    case base::Value::Type::BOOLEAN:
        out = value.GetBool();
        return;
    case base::Value::Type::INTEGER:
        out = value.GetInt();
        return;
    case base::Value::Type::DOUBLE:
        out = value.GetDouble();
        return;
    case base::Value::Type::STRING:
        out = QString::fromStdString(value.GetString());
        return;
    case base::Value::Type::BINARY:
        return;
    case base::Value::Type::DICT:
        if (requested != 0 && requested == QMetaType::fromType<AudioDeviceDescription>().id()) {
            out = QVariant::fromValue(fromValue<AudioDeviceDescription>(value));
            return;
        }
        {
            QVariantMap map;
            FromValue(value.GetDict(), map);
            out = map;
        }
        return;
    case base::Value::Type::LIST: {
        QVariantList list;
        FromValue(value.GetList(), list);
        out = list;
        return;
    }
    }
}

void FromValue(const base::Value::List& list, QVariantList& out)
{
    out.reserve(out.size() + static_cast<qsizetype>(list.size()));
    for (const base::Value& element : list) {
        QVariant variant;
        FromValue(element, variant, 0);
        out.append(std::move(variant));
    }
}

void FromValue(const base::Value::Dict& dict, QVariantMap& out)
{
    for (const auto [key, value] : dict) {
        QVariant variant;
        FromValue(value, variant, 0);
        out.insert(QString::fromStdString(key), std::move(variant));
    }
}

namespace internal {

AutoSerializerBase* SerializerOf(const QVariant& variant)
{
    if (!(variant.metaType().flags() & QMetaType::PointerToQObject))
        return nullptr;
    return dynamic_cast<AutoSerializerBase*>(variant.value<QObject*>());
}

bool IsObjectPointer(const QMetaProperty& property)
{
    return property.metaType().flags() & (QMetaType::PointerToQObject | QMetaType::PointerToGadget);
}

void RestoreProperty(
    QObject* object, const QMetaProperty& property, std::string_view key, const base::Value& stored)
{
    if (IsObjectPointer(property)) {
        if (!stored.is_dict()) {
            VLOG(4) << "Skipping restore of \"QObject*\" property \"" << key
                    << "\" as restore value is not a dict.";
            return;
        }
        const QVariant current = property.read(object);
        QObject* held
            = current.isValid() && (current.metaType().flags() & QMetaType::PointerToQObject)
            ? current.value<QObject*>()
            : nullptr;
        if (!held) {
            VLOG(4) << "Skipping restore of \"QObject*\" property \"" << key
                    << "\" as property is currently nullptr.";
            return;
        }
        auto* nested = dynamic_cast<AutoSerializerBase*>(held);
        if (!nested) {
            VLOG(4) << "Skipping restore of \"QObject*\" property \"" << key
                    << "\" as property does not inherit from AutoSerializerBase.";
            return;
        }
        base::Value::Dict copy = stored.GetDict().Clone();
        nested->fromDict(copy);
        return;
    }
    if (!property.isWritable()) {
        VLOG(4) << "Skipping restore of \"QObject*\" property \"" << key
                << "\" as property is not writable.";
        return;
    }
    // A text that names no colour must not become an invalid colour.
    if (property.metaType().id() == QMetaType::QColor && stored.is_string()
        && !QColor::isValidColorName(QString::fromStdString(stored.GetString()))) {
        VLOG(4) << "Failed to write property: " << key;
        return;
    }
    QVariant variant;
    FromValue(stored, variant, property.metaType().id());
    if (!property.write(object, variant))
        VLOG(4) << "Failed to write property: " << key;
}

} // namespace internal

} // namespace Orvo
