// Copyright Orvo Studio authors.
#include "Settings.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtCore/QSizeF>
#include <QtGui/QColor>

#include "Backend/WindowManager.h"

namespace Orvo {

namespace {

constexpr QLatin1StringView kDeprecatedSuffix("_deprecated");

template <typename T>
void LoadInto(QObject* object, const QMetaProperty& property, const QString& key)
{
    T value {};
    if (LoadWindowStateProperty(key, &value))
        property.write(object, QVariant::fromValue(value));
}

template <typename T>
void Store(const QVariant& value, const QString& key)
{
    StoreWindowStateProperty(key, value.value<T>());
}

} // namespace

Settings::Settings(QObject* parent)
    : QObject(parent)
{
}

Settings::~Settings() = default;

void Settings::setCategory(const QString& category)
{
    if (m_category == category)
        return;
    m_category = category;
    emit categoryChanged();
}

QString Settings::keyOf(const char* propertyName) const
{
    return m_category + QLatin1Char('.') + QString::fromLatin1(propertyName);
}

void Settings::componentComplete()
{
    const QMetaObject* meta = metaObject();
    const int slot = staticMetaObject.indexOfSlot("storeAll()");
    for (int i = staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        if (name.endsWith(kDeprecatedSuffix)) {
            ClearWindowStateProperty(keyOf(name.chopped(kDeprecatedSuffix.size()).toLatin1().constData()));
            continue;
        }
        const QString key = keyOf(property.name());
        switch (property.metaType().id()) {
        case QMetaType::Bool: LoadInto<bool>(this, property, key); break;
        case QMetaType::Int: LoadInto<int>(this, property, key); break;
        case QMetaType::Double: LoadInto<double>(this, property, key); break;
        case QMetaType::QString: LoadInto<QString>(this, property, key); break;
        case QMetaType::QColor: LoadInto<QColor>(this, property, key); break;
        case QMetaType::QSize: LoadInto<QSize>(this, property, key); break;
        case QMetaType::QSizeF: LoadInto<QSizeF>(this, property, key); break;
        case QMetaType::QRect: LoadInto<QRect>(this, property, key); break;
        case QMetaType::QRectF: LoadInto<QRectF>(this, property, key); break;
        default: continue;
        }
        if (property.hasNotifySignal())
            QMetaObject::connect(this, property.notifySignalIndex(), this, slot);
    }
    m_completed = true;
    storeAll();
}

void Settings::storeAll()
{
    if (!m_completed)
        return;
    const QMetaObject* meta = metaObject();
    for (int i = staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (QString::fromLatin1(property.name()).endsWith(kDeprecatedSuffix))
            continue;
        const QString key = keyOf(property.name());
        const QVariant value = property.read(this);
        switch (property.metaType().id()) {
        case QMetaType::Bool: Store<bool>(value, key); break;
        case QMetaType::Int: Store<int>(value, key); break;
        case QMetaType::Double: Store<double>(value, key); break;
        case QMetaType::QString: Store<QString>(value, key); break;
        case QMetaType::QColor: Store<QColor>(value, key); break;
        case QMetaType::QSize: Store<QSize>(value, key); break;
        case QMetaType::QSizeF: Store<QSizeF>(value, key); break;
        case QMetaType::QRect: Store<QRect>(value, key); break;
        case QMetaType::QRectF: Store<QRectF>(value, key); break;
        default: break;
        }
    }
}

} // namespace Orvo
