// Copyright Orvo Studio authors.
#pragma once

// The ordered effects of one owner (a layer or scene item, a scene
// transition), as a list model QML reads and changes directly. It owns its
// effects, writes them into and reads them back from its owner's stored
// dictionary, keeps an aggregate error flag and tells its owner and the
// layer's view of every change:
// - effectInsertedAt / effectRemovedAt per row, effectAtIndexBecameDirty
//   when an effect reports a change;
// - modelDirtied whenever the list changes in count or order.
//
// Stored entries that name no effect kind are skipped (with the warning
// "Effect not found: " and the name) and the others restored in order; an
// entry that is not a dictionary is skipped as well.
//
// Threading: main thread only.
// Ownership: created empty and without parent by its owner; effects inserted
// become its children; removed ones go to deferred destruction.

#include <memory>
#include <vector>

#include <QtCore/QAbstractListModel>
#include <QtQml/QJSValue>

#include "base/values.h"

namespace Orvo {

class Effect;

class EffectsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool hasErrors READ hasErrors NOTIFY hasErrorsChanged)

public:
    static constexpr int kObjectRole = Qt::UserRole;

    EffectsModel();
    ~EffectsModel() override;

    int count() const { return static_cast<int>(m_effects.size()); }
    bool hasErrors() const { return m_hasErrors; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Effect* Append(std::unique_ptr<Effect> effect);
    // `row` from 0 to count.
    Effect* InsertAt(int row, std::unique_ptr<Effect> effect);
    // `row` from 0 to count - 1.
    std::unique_ptr<Effect> TakeItemAt(int row);
    void DeleteSelection(const QModelIndexList& indexes);

    void storeTo(base::Value::List& list, bool includeId) const;
    static void ToList(const EffectsModel& model, base::Value::List& list, bool includeId);
    // Replaces the whole content by the effects stored in `list`.
    void restoreFrom(const base::Value::List& list);
    void appendFrom(const base::Value::List& list);
    void insertFrom(const base::Value::List& list, int row);
    // Sets "effects" to the stored effects without identifiers.
    static void ExportToDict(const EffectsModel& model, base::Value::Dict& dict);

    // A new effect of the kind numbered `value` (0 to 29) with default
    // parameters, appended; null for another number.
    Q_INVOKABLE Orvo::Effect* addEffectById(const QJSValue& value);
    // Null outside 0 to count - 1.
    Q_INVOKABLE Orvo::Effect* get(int index) const;
    Q_INVOKABLE int indexOf(Orvo::Effect* effect) const;
    Q_INVOKABLE void remove(int index);
    Q_INVOKABLE void move(int from, int to);
    Q_INVOKABLE void clear();
    // Writes the effects-list file at the local path `path`.
    Q_INVOKABLE void storeTo(const QString& name, const QString& path) const;

signals:
    void effectAtIndexBecameDirty(int index);
    void effectInsertedAt(int index);
    void effectRemovedAt(int index);
    void countChanged();
    void hasErrorsChanged();
    void modelDirtied();

private slots:
    void notifyEffectBecameDirty();
    void updateHasErrors();

private:
    void connectEffect(Effect* effect);
    void disconnectEffect(Effect* effect);
    std::vector<std::unique_ptr<Effect>> createFrom(const base::Value::List& list) const;

    std::vector<Effect*> m_effects;
    bool m_hasErrors = false;
};

} // namespace Orvo
