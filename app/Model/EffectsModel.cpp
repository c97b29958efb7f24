// Copyright Orvo Studio authors.
#include "Model/EffectsModel.h"

#include <algorithm>

#include <QtCore/QDebug>
#include <QtQml/QJSEngine>

#include "Core/DestroySoonHelper.h"
#include "Model/Effect.h"
#include "base/check.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/json/json_writer.h"
#include "base/logging.h"

namespace Orvo {

EffectsModel::EffectsModel()
{
    // Emitted in this order, so every receiver of both sees the count first.
    auto countAndDirty = [this] {
        emit countChanged();
        emit modelDirtied();
    };
    connect(this, &QAbstractItemModel::rowsInserted, this, countAndDirty);
    connect(this, &QAbstractItemModel::rowsRemoved, this, countAndDirty);
    connect(this, &QAbstractItemModel::layoutChanged, this, countAndDirty);
    connect(this, &QAbstractItemModel::modelReset, this, countAndDirty);
    connect(this, &QAbstractItemModel::rowsMoved, this, &EffectsModel::modelDirtied);
}

EffectsModel::~EffectsModel() = default;

int EffectsModel::rowCount(const QModelIndex&) const { return count(); }

QVariant EffectsModel::data(const QModelIndex& index, int role) const
{
    // Views, accessibility and model testers ask for Qt's standard roles too:
    // they get nothing rather than the process's end.
    if (role != kObjectRole)
        return {};
    if (!index.isValid()) {
        qInfo() << "Invalid model index " << index;
        return {};
    }
    if (index.row() >= count()) {
        qInfo() << "Model row is out of bounds [" << index.row() << " >= " << count() << "]";
        return {};
    }
    Effect* effect = m_effects[index.row()];
    CHECK(effect);
    return QVariant::fromValue(effect);
}

QHash<int, QByteArray> EffectsModel::roleNames() const { return { { kObjectRole, "qtObject" } }; }

Effect* EffectsModel::Append(std::unique_ptr<Effect> effect)
{
    return InsertAt(count(), std::move(effect));
}

Effect* EffectsModel::InsertAt(int row, std::unique_ptr<Effect> effect)
{
    CHECK(effect);
    CHECK(row >= 0 && row <= count());
    Effect* raw = effect.release();
    raw->setParent(this);
    beginInsertRows({}, row, row);
    m_effects.insert(m_effects.begin() + row, raw);
    connectEffect(raw);
    endInsertRows();
    updateHasErrors();
    emit effectInsertedAt(row);
    return raw;
}

std::unique_ptr<Effect> EffectsModel::TakeItemAt(int row)
{
    CHECK(row >= 0 && row < count());
    beginRemoveRows({}, row, row);
    Effect* effect = m_effects[row];
    m_effects.erase(m_effects.begin() + row);
    disconnectEffect(effect);
    emit effectRemovedAt(row);
    endRemoveRows();
    updateHasErrors();
    effect->setParent(nullptr);
    QJSEngine::setObjectOwnership(effect, QJSEngine::CppOwnership);
    return std::unique_ptr<Effect>(effect);
}

void EffectsModel::DeleteSelection(const QModelIndexList& indexes)
{
    QModelIndexList sorted = indexes;
    std::sort(sorted.begin(), sorted.end(),
        [](const QModelIndex& a, const QModelIndex& b) { return a.row() > b.row(); });
    for (const QModelIndex& index : sorted)
        DestroySoonHelper::DestroySoon(TakeItemAt(index.row()).release());
}

void EffectsModel::storeTo(base::Value::List& list, bool includeId) const
{
    for (const Effect* effect : m_effects) {
        base::Value::Dict dict;
        effect->storeTo(dict, includeId);
        list.Append(std::move(dict));
    }
}

// static
void EffectsModel::ToList(const EffectsModel& model, base::Value::List& list, bool includeId)
{
    model.storeTo(list, includeId);
}

void EffectsModel::restoreFrom(const base::Value::List& list)
{
    beginResetModel();
    std::vector<Effect*> old;
    old.swap(m_effects);
    for (size_t i = 0; i < old.size(); ++i) {
        disconnectEffect(old[i]);
        emit effectRemovedAt(static_cast<int>(i));
    }
    updateHasErrors();
    endResetModel();
    for (Effect* effect : old)
        DestroySoonHelper::DestroySoon(effect);
    appendFrom(list);
}

std::vector<std::unique_ptr<Effect>> EffectsModel::createFrom(const base::Value::List& list) const
{
    std::vector<std::unique_ptr<Effect>> created;
    for (const base::Value& entry : list) {
        if (!entry.is_dict())
            continue;
        if (std::unique_ptr<Effect> effect = Effect::CreateFromDict(entry.GetDict()))
            created.push_back(std::move(effect));
    }
    return created;
}

void EffectsModel::appendFrom(const base::Value::List& list) { insertFrom(list, count()); }

void EffectsModel::insertFrom(const base::Value::List& list, int row)
{
    CHECK(row >= 0 && row <= count());
    for (std::unique_ptr<Effect>& effect : createFrom(list))
        InsertAt(row++, std::move(effect));
}

// static
void EffectsModel::ExportToDict(const EffectsModel& model, base::Value::Dict& dict)
{
    base::Value::List list;
    model.storeTo(list, /*includeId=*/false);
    dict.Set("effects", std::move(list));
}

Effect* EffectsModel::addEffectById(const QJSValue& value)
{
    const std::optional<state::EffectType> type = state::EffectTypeFromInt(value.toInt());
    if (!type) {
        qWarning() << "No effect kind numbered" << value.toInt();
        return nullptr;
    }
    return Append(Effect::CreateWithType(*type, base::UnguessableToken::Create()));
}

Effect* EffectsModel::get(int index) const
{
    return index >= 0 && index < count() ? m_effects[index] : nullptr;
}

int EffectsModel::indexOf(Effect* effect) const
{
    auto it = std::find(m_effects.begin(), m_effects.end(), effect);
    return it == m_effects.end() ? -1 : static_cast<int>(it - m_effects.begin());
}

void EffectsModel::remove(int index)
{
    if (index < 0 || index >= count()) {
        qWarning() << "Invalid index to remove: " << index;
        return;
    }
    DestroySoonHelper::DestroySoon(TakeItemAt(index).release());
}

void EffectsModel::move(int from, int to)
{
    if (from == to)
        return;
    if (from < 0 || from >= count()) {
        qWarning() << "Invalid from index to move: " << from;
        return;
    }
    if (to < 0 || to >= count()) {
        qWarning() << "Invalid to index to move: " << to;
        return;
    }
    beginMoveRows({}, from, from, {}, from < to ? to + 1 : to);
    Effect* effect = m_effects[from];
    m_effects.erase(m_effects.begin() + from);
    m_effects.insert(m_effects.begin() + to, effect);
    endMoveRows();
}

void EffectsModel::clear()
{
    while (!m_effects.empty())
        DestroySoonHelper::DestroySoon(TakeItemAt(0).release());
}

void EffectsModel::storeTo(const QString&, const QString& path) const
{
    base::Value::Dict dict;
    ExportToDict(*this, dict);
    std::optional<std::string> json = base::WriteJson(dict);
    if (!json) {
        VLOG(2) << "Failed to write effects to json!";
        return;
    }
    if (!base::WriteFile(base::FilePath(path.toStdString()), *json))
        VLOG(2) << "Failed to write effects to json file: " << path.toStdString();
}

void EffectsModel::notifyEffectBecameDirty()
{
    emit effectAtIndexBecameDirty(indexOf(qobject_cast<Effect*>(sender())));
}

void EffectsModel::updateHasErrors()
{
    const bool hasErrors = std::any_of(m_effects.begin(), m_effects.end(), [](const Effect* e) {
        return e->lastError().severity > streamcore::Error::Severity::kWarning;
    });
    if (hasErrors == m_hasErrors)
        return;
    m_hasErrors = hasErrors;
    emit hasErrorsChanged();
}

void EffectsModel::connectEffect(Effect* effect)
{
    connect(effect, &Effect::becameDirty, this, &EffectsModel::notifyEffectBecameDirty,
        Qt::UniqueConnection);
    connect(effect, &Effect::lastErrorChanged, this, &EffectsModel::updateHasErrors,
        Qt::UniqueConnection);
}

void EffectsModel::disconnectEffect(Effect* effect)
{
    disconnect(effect, &Effect::becameDirty, this, &EffectsModel::notifyEffectBecameDirty);
    disconnect(effect, &Effect::lastErrorChanged, this, &EffectsModel::updateHasErrors);
}

} // namespace Orvo
