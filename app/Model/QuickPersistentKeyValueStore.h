// Copyright Orvo Studio authors.
#pragma once

// A typed key-value view that QML save and restore handlers get over the
// stored dictionary of a model object: `store.set("text", text)` when
// saving, `store.getString("text")` when restoring. It works on the
// dictionary in place and never copies it. Writes accept strings, booleans,
// numbers (always stored as doubles) and colours (stored as "#aarrggbb");
// anything else is refused with a script error and stores nothing. Getters
// never convert between types: a missing key or a value of another type
// reads as null.
//
// Threading: main thread only.
// Ownership: borrows the dictionary, which belongs to the save or restore
// pass that made the store; the pass detaches the store when it ends, and a
// detached store reads nulls and refuses writes. Stores made by
// CreateWithJSOwnership belong to their script engine.

#include <QtCore/QObject>
#include <QtQml/QJSValue>

#include "base/values.h"

class QJSEngine;

namespace Orvo {

class QuickPersistentKeyValueStore : public QObject
{
    Q_OBJECT

public:
    explicit QuickPersistentKeyValueStore(base::Value::Dict* dict);
    ~QuickPersistentKeyValueStore() override;

    // A store over `dict` wrapped as a script object that `engine` owns.
    static QJSValue CreateWithJSOwnership(base::Value::Dict* dict, QJSEngine& engine);
    // A store over `dict` that the caller owns.
    static std::unique_ptr<QuickPersistentKeyValueStore> Create(base::Value::Dict* dict);

    base::Value::Dict* getDict() { return m_dict; }
    const base::Value::Dict* getDict() const { return m_dict; }
    // Forgets the dictionary once its pass is over.
    void detach() { m_dict = nullptr; }

    Q_INVOKABLE void set(const QString& key, const QJSValue& value);
    Q_INVOKABLE bool remove(const QString& key);
    Q_INVOKABLE QJSValue getBoolean(const QString& key) const;
    Q_INVOKABLE QJSValue getNumber(const QString& key) const;
    Q_INVOKABLE QJSValue getString(const QString& key) const;
    Q_INVOKABLE QJSValue getColor(const QString& key) const;

private:
    const base::Value* find(const QString& key) const;

    base::Value::Dict* m_dict;
};

} // namespace Orvo
