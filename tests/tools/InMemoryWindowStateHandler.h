// Copyright Orvo Studio authors.
#pragma once

// The window-state store of QML tests: window placement as the application
// handles it, named properties in memory only. The Quick Test runner has no
// task runner for the store's save timer, and a test must never read or write
// a local state file.
//
// Threading: main thread only.

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include "Backend/WindowStateHandlerImpl.h"

namespace Orvo {

class InMemoryWindowStateHandler : public WindowStateHandlerImpl
{
    Q_OBJECT

public:
    InMemoryWindowStateHandler();
    ~InMemoryWindowStateHandler() override;

    void StoreProperty(const QString& key, bool value) override { m_properties.insert(key, value); }
    void StoreProperty(const QString& key, double value) override { m_properties.insert(key, value); }
    void StoreProperty(const QString& key, int value) override { m_properties.insert(key, value); }
    void StoreProperty(const QString& key, const QString& value) override { m_properties.insert(key, value); }
    void StoreProperty(const QString& key, const QColor& value) override { m_properties.insert(key, value); }
    void StoreProperty(const QString& key, const QSize& value) override { m_properties.insert(key, value); }
    void StoreProperty(const QString& key, const QSizeF& value) override { m_properties.insert(key, value); }
    void StoreProperty(const QString& key, const QRect& value) override { m_properties.insert(key, value); }
    void StoreProperty(const QString& key, const QRectF& value) override { m_properties.insert(key, value); }

    bool LoadProperty(const QString& key, bool* value) const override { return load(key, value); }
    bool LoadProperty(const QString& key, double* value) const override { return load(key, value); }
    bool LoadProperty(const QString& key, int* value) const override { return load(key, value); }
    bool LoadProperty(const QString& key, QString* value) const override { return load(key, value); }
    bool LoadProperty(const QString& key, QColor* value) const override { return load(key, value); }
    bool LoadProperty(const QString& key, QSize* value) const override { return load(key, value); }
    bool LoadProperty(const QString& key, QSizeF* value) const override { return load(key, value); }
    bool LoadProperty(const QString& key, QRect* value) const override { return load(key, value); }
    bool LoadProperty(const QString& key, QRectF* value) const override { return load(key, value); }

    bool HasProperty(const QString& key) const override { return m_properties.contains(key); }
    bool ClearProperty(const QString& key) override { return m_properties.remove(key) > 0; }

private:
    template <typename T>
    bool load(const QString& key, T* value) const
    {
        const auto found = m_properties.constFind(key);
        if (found == m_properties.constEnd() || found->metaType() != QMetaType::fromType<T>())
            return false;
        *value = found->value<T>();
        return true;
    }

    QHash<QString, QVariant> m_properties;
};

} // namespace Orvo
