// Copyright Orvo Studio authors.
#include "Backend/DuplicatorSceneObject.h"

#include <algorithm>

#include <QtCore/QRegularExpression>

#include "Model/Scene.h"
#include "Model/SceneObjectSource.h"
#include "SignalToRepeatingClosureMapper.h"

namespace Orvo {

DuplicatorSceneObject::DuplicatorSceneObject(QObject* parent)
    : SceneObject(parent)
{
    for (auto signal : { &DuplicatorSceneObject::maxNestingChanged,
             &DuplicatorSceneObject::sourceSceneIdChanged,
             &DuplicatorSceneObject::sourceSceneNameChanged,
             &DuplicatorSceneObject::sourceItemIdChanged,
             &DuplicatorSceneObject::sourceItemNameChanged,
             &DuplicatorSceneObject::duplicateClippingMaskChanged })
        connect(this, signal, stateWatcher(), &SignalToRepeatingClosureMapper::notify);
}

DuplicatorSceneObject::~DuplicatorSceneObject() = default;

void DuplicatorSceneObject::setMaxNesting(int nesting)
{
    nesting = std::clamp(nesting, kMinNesting, kMaxNesting);
    if (m_maxNesting == nesting)
        return;
    m_maxNesting = nesting;
    emit maxNestingChanged();
}

void DuplicatorSceneObject::setSourceSceneId(const QString& id)
{
    if (m_sourceSceneId == id)
        return;
    m_sourceSceneId = id;
    clearLastError();
    emit sourceSceneIdChanged();
}

void DuplicatorSceneObject::setSourceSceneName(const QString& name)
{
    if (m_sourceSceneName == name)
        return;
    m_sourceSceneName = name;
    emit sourceSceneNameChanged();
}

void DuplicatorSceneObject::setSourceItemId(const QString& id)
{
    if (m_sourceItemId == id)
        return;
    m_sourceItemId = id;
    clearLastError();
    emit sourceItemIdChanged();
}

void DuplicatorSceneObject::setSourceItemName(const QString& name)
{
    if (m_sourceItemName == name)
        return;
    m_sourceItemName = name;
    emit sourceItemNameChanged();
}

void DuplicatorSceneObject::setDuplicateClippingMask(bool duplicate)
{
    if (m_duplicateClippingMask == duplicate)
        return;
    m_duplicateClippingMask = duplicate;
    emit duplicateClippingMaskChanged();
}

int DuplicatorSceneObject::remainingNestingLevels(int containerLevels) const
{
    if (showsItself())
        return 0;
    const int own = m_maxNesting + 1;
    return containerLevels < 0 ? own : std::min(own, containerLevels);
}

bool DuplicatorSceneObject::showsItself() const
{
    if (m_sourceItemId.isEmpty()) {
        const Scene* own = scene();
        return own && !m_sourceSceneId.isEmpty() && own->idString() == m_sourceSceneId;
    }
    if (idString() == m_sourceItemId)
        return true;
    for (const Item* ancestor : ancestors()) {
        if (ancestor->idString() == m_sourceItemId)
            return true;
    }
    return false;
}

QString DuplicatorSceneObject::defaultBaseName() const
{
    const QString& chosen = m_sourceItemId.isEmpty() ? m_sourceSceneName : m_sourceItemName;
    if (!chosen.isEmpty())
        return chosen;
    return sceneObjectSource() ? sceneObjectSource()->name() : QStringLiteral("Duplicator");
}

void DuplicatorSceneObject::resetName()
{
    const QString original = defaultBaseName();
    static const QRegularExpression counters(QStringLiteral("\\s*\\(\\d+\\)(\\s*\\(\\d+\\))*"));
    static const QRegularExpression counter(QStringLiteral("\\(\\d+\\)"));
    QString base = original;
    base.remove(counters);
    base = base.trimmed();
    QStringList kept;
    for (const QRegularExpressionMatch& match : counter.globalMatch(original))
        kept.append(match.captured());
    const QString joined = kept.join(QLatin1Char(' '));
    const auto candidate = [&](int n) {
        return kept.isEmpty() ? QStringLiteral("%1 (%2)").arg(base).arg(n)
                              : QStringLiteral("%1 %2 (%3)").arg(base, joined).arg(n);
    };
    const QList<QString> context = getNamingContext();
    int n = 1;
    QString name = candidate(n);
    while (context.contains(name))
        name = candidate(++n);
    setName(name);
}

void DuplicatorSceneObject::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    SceneObject::storeToImpl(dict, withId);
    dict.Set("maxNesting", m_maxNesting);
    dict.Set("sourceSceneId", m_sourceSceneId.toStdString());
    dict.Set("sourceSceneName", m_sourceSceneName.toStdString());
    dict.Set("sourceItemId", m_sourceItemId.toStdString());
    dict.Set("sourceItemName", m_sourceItemName.toStdString());
    dict.Set("duplicateClippingMask", m_duplicateClippingMask);
}

void DuplicatorSceneObject::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    SceneObject::restoreFromImpl(std::move(context), dict);
    for (const char* key : { "maxNesting", "sourceSceneId", "sourceSceneName", "sourceItemId",
             "sourceItemName", "duplicateClippingMask" })
        keptStoredKeys().Remove(key);
    if (std::optional<int> nesting = dict.FindInt("maxNesting"))
        setMaxNesting(*nesting);
    const auto restoreString = [&dict](const char* key, auto setter) {
        if (const std::string* value = dict.FindString(key))
            setter(QString::fromStdString(*value));
    };
    restoreString("sourceSceneId", [this](const QString& v) { setSourceSceneId(v); });
    restoreString("sourceSceneName", [this](const QString& v) { setSourceSceneName(v); });
    restoreString("sourceItemId", [this](const QString& v) { setSourceItemId(v); });
    restoreString("sourceItemName", [this](const QString& v) { setSourceItemName(v); });
    setDuplicateClippingMask(dict.FindBool("duplicateClippingMask").value_or(false));
}

} // namespace Orvo
