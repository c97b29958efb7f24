// Copyright Orvo Studio authors.
#include "Model/QuickPersistentKeyValueStore.h"

#include <QtCore/QDebug>
#include <QtGui/QColor>
#include <QtQml/QJSEngine>

#include "base/check.h"

namespace Orvo {

QuickPersistentKeyValueStore::QuickPersistentKeyValueStore(base::Value::Dict* dict)
    : m_dict(dict)
{
}

QuickPersistentKeyValueStore::~QuickPersistentKeyValueStore() = default;

// static
QJSValue QuickPersistentKeyValueStore::CreateWithJSOwnership(
    base::Value::Dict* dict, QJSEngine& engine)
{
    auto* store = new QuickPersistentKeyValueStore(dict);
    QJSEngine::setObjectOwnership(store, QJSEngine::JavaScriptOwnership);
    QJSValue wrapped = engine.newQObject(store);
    CHECK(wrapped.isQObject());
    return wrapped;
}

// static
std::unique_ptr<QuickPersistentKeyValueStore> QuickPersistentKeyValueStore::Create(
    base::Value::Dict* dict)
{
    return std::make_unique<QuickPersistentKeyValueStore>(dict);
}

const base::Value* QuickPersistentKeyValueStore::find(const QString& key) const
{
    return m_dict ? m_dict->Find(key.toStdString()) : nullptr;
}

void QuickPersistentKeyValueStore::set(const QString& key, const QJSValue& value)
{
    const std::string utf8Key = key.toStdString();
    if (m_dict && value.isString()) {
        m_dict->Set(utf8Key, value.toString().toStdString());
        return;
    }
    if (m_dict && value.isBool()) {
        m_dict->Set(utf8Key, value.toBool());
        return;
    }
    if (m_dict && value.isNumber()) {
        m_dict->Set(utf8Key, value.toNumber());
        return;
    }
    const QVariant variant = value.toVariant();
    if (m_dict && variant.metaType() == QMetaType::fromType<QColor>()) {
        m_dict->Set(utf8Key, variant.value<QColor>().name(QColor::HexArgb).toStdString());
        return;
    }
    qInfo() << "Unknown type: " << variant;
    if (QJSEngine* engine = qjsEngine(this))
        engine->throwError(QStringLiteral("Invalid value type for key \"%1\".").arg(key));
}

bool QuickPersistentKeyValueStore::remove(const QString& key)
{
    return m_dict && m_dict->Remove(key.toStdString());
}

QJSValue QuickPersistentKeyValueStore::getBoolean(const QString& key) const
{
    const base::Value* value = find(key);
    if (!value || !value->is_bool())
        return QJSValue(QJSValue::NullValue);
    return QJSValue(value->GetBool());
}

QJSValue QuickPersistentKeyValueStore::getNumber(const QString& key) const
{
    const base::Value* value = find(key);
    if (value && value->is_int())
        return QJSValue(value->GetInt());
    if (value && value->is_double())
        return QJSValue(value->GetDouble());
    return QJSValue(QJSValue::NullValue);
}

QJSValue QuickPersistentKeyValueStore::getString(const QString& key) const
{
    const base::Value* value = find(key);
    if (!value || !value->is_string())
        return QJSValue(QJSValue::NullValue);
    return QJSValue(QString::fromStdString(value->GetString()));
}

QJSValue QuickPersistentKeyValueStore::getColor(const QString& key) const
{
    const base::Value* value = find(key);
    if (!value || !value->is_string())
        return QJSValue(QJSValue::NullValue);
    const QString text = QString::fromStdString(value->GetString());
    const QColor color = QColor::fromString(text);
    if (!color.isValid()) {
        qWarning().noquote()
            << QStringLiteral("Got invalid color when converting from string: %1").arg(text);
        return QJSValue(QJSValue::NullValue);
    }
    QJSEngine* engine = qjsEngine(this);
    CHECK(engine) << "Colours are read only by stores that a script engine owns";
    return engine->toScriptValue(color);
}

} // namespace Orvo
