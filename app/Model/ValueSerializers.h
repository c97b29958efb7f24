// Copyright Orvo Studio authors.
#pragma once

// Writing a QObject's Qt properties into a dictionary value and reading them
// back, with a format version and a migration hook: the way the
// preferences' own objects (experiment flags, key bindings) persist
// themselves. Also the conversions between Qt variants and dictionary
// values the walk uses, with the text forms points, sizes, rectangles and
// colours take in the stored files.
//
// A persisted class T derives from QObject first and AutoSerializer<T>
// second, implements version() and migrate(), and may declare
//   static constexpr std::array<std::pair<std::string_view, std::string_view>, N> propertyMap
// to store a property under a dotted key ("webSocket.port" is "port" inside
// "webSocket"); other properties are stored under their names. Only the
// class's own stored properties are visited, never those of its bases.
//
// Guarantees: nothing read from a dictionary stops the process. A property
// that cannot be restored keeps its value (the reason goes to the verbose
// log, level 4); a value type without a conversion is stored as null; keys
// no property uses are kept in the dictionary and ignored.
//
// Threading: the thread of the object (the main thread for every user).
//
// Example:
//   class Flags : public QObject, public AutoSerializer<Flags> { ... };
//   base::Value::Dict stored = flags.toDict();
//   flags.fromDict(stored);  // migrates `stored` first when its version differs

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include <QtCore/QMetaProperty>
#include <QtCore/QObject>
#include <QtCore/QVariant>

#include "base/logging.h"
#include "base/values.h"
#include "oqk/qt/qobject_or_qgadget.h"

namespace Orvo {

class AudioDeviceDescription;

class AutoSerializerBase
{
public:
    virtual base::Value::Dict toDict() const = 0;
    virtual void fromDict(base::Value::Dict& dict) = 0;
    virtual int version() const = 0;
    // Upgrades `dict` in place from `storedVersion` to version().
    virtual void migrate(int storedVersion, base::Value::Dict* dict) const = 0;
    virtual ~AutoSerializerBase() = default;
};

// Variant to value: `out` is left as it was when the variant's type has no
// conversion.
void ToValue(base::Value& out, const QVariant& variant);
void ToValue(base::Value::List& out, const QVariantList& list);
void ToValue(base::Value::List& out, const QStringList& list);
void ToValue(base::Value::Dict& out, const QVariantMap& map);

// One conversion per variant type; the variant must convert to T.
template <typename T> base::Value fromQtVariant(const QVariant& variant);

// Value to variant. `requested` is the meta-type id of the property being
// restored (0: none); a dictionary is read as a record type only when that
// record type is requested, else as a nested map.
void FromValue(const base::Value& value, QVariant& out, int requested);
void FromValue(const base::Value::List& list, QVariantList& out);
void FromValue(const base::Value::Dict& dict, QVariantMap& out);

template <typename T> T fromValue(const base::Value& value);
template <> AudioDeviceDescription fromValue<AudioDeviceDescription>(const base::Value& value);

// The shortest decimal text that reads back as `number`: plain or exponent
// notation ("1e+05"), whichever is shorter, plain on a tie.
std::string ShortestNumberText(double number);

namespace internal {

template <typename T>
concept HasPropertyMap = requires
{
    T::propertyMap;
};

template <typename T> std::string_view StorageKey(std::string_view name)
{
    if constexpr (HasPropertyMap<T>) {
        for (const auto& [property, key] : T::propertyMap) {
            if (property == name)
                return key;
        }
    }
    return name;
}

// The serialisable interface of the object a property holds, or null.
AutoSerializerBase* SerializerOf(const QVariant& variant);
bool IsObjectPointer(const QMetaProperty& property);
void RestoreProperty(QObject* object, const QMetaProperty& property, std::string_view key,
    const base::Value& stored);

} // namespace internal

// Calls `visitor(key, property)` for each stored property T declares itself,
// in declaration order.
template <oqk::QObjectOrQGadget T, typename Visitor>
bool ForEachProperty(const T&, Visitor&& visitor)
{
    const QMetaObject& meta = T::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (!property.isStored())
            continue;
        visitor(internal::StorageKey<T>(property.name()), property);
    }
    return true;
}

// T is still incomplete where it names this as its base, so the constraint
// on T is checked where the members are used.
template <typename T> class AutoSerializer : public AutoSerializerBase
{
public:
    base::Value::Dict toDict() const override
    {
        static_assert(oqk::QObjectOrQGadget<T>);
        static_assert(std::is_base_of_v<QObject, T>, "only QObject classes are serialised");
        const T& self = static_cast<const T&>(*this);
        base::Value::Dict dict;
        if (version() != 0)
            dict.Set("version", version());
        ForEachProperty(self, [&](std::string_view key, const QMetaProperty& property) {
            const QVariant variant = property.read(&self);
            base::Value value;
            if (const AutoSerializerBase* nested = internal::SerializerOf(variant))
                value = base::Value(nested->toDict());
            else
                ToValue(value, variant);
            dict.SetByDottedPath(key, std::move(value));
        });
        return dict;
    }

    void fromDict(base::Value::Dict& dict) override
    {
        T& self = static_cast<T&>(*this);
        const int stored = dict.FindInt("version").value_or(0);
        if (stored != version())
            migrate(stored, &dict);
        ForEachProperty(self, [&](std::string_view key, const QMetaProperty& property) {
            const base::Value* value = dict.FindByDottedPath(key);
            if (!value) {
                VLOG(4) << " Loading property: " << key;
                return;
            }
            internal::RestoreProperty(&self, property, key, *value);
        });
    }
};

} // namespace Orvo
