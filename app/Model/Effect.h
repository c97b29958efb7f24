// Copyright Orvo Studio authors.
#pragma once

// One visual effect of a layer or of a scene transition: its identifier,
// its kind, whether it is enabled, its parameters and its last error.
//
// The parameters are kept as the stored keys of the kind, exactly as read:
// storing an effect writes every key it was restored with back unchanged
// (unknown ones too), so a session written by a newer build loses nothing.
// Typed parameter records per kind, the renderer's effect state and the
// transition runtime inputs are not here yet; finishTransitionRuntimeState()
// has nothing to clear.
//
// Stored form: {"type": type name, "enabled": bool, "version": 2, the
// kind's keys, "id" when identifiers are kept}. Reading trusts "id" only
// when "version" is an integer other than 1; otherwise the effect gets a new
// identifier.
//
// Threading: main thread only.
// Ownership: the factories hand a parentless effect, owned by native code
// for the QML engine, to the caller; an effects model that takes it becomes
// its parent. Effects leave the system through DestroySoonHelper::DestroySoon.

#include <memory>
#include <optional>

#include <QtCore/QObject>
#include <QtCore/QString>

#include "Core/IdentifiedObject.h"
#include "Core/ObjectIDFactory.h"
#include "Model/EffectType.h"
#include "base/unguessable_token.h"
#include "base/values.h"
#include "streamcore/error.h"

namespace Orvo {

class Effect : public QObject, public IdentifiedObject, public ObjectIDFactory<Effect>
{
    Q_OBJECT
    Q_INTERFACES(Orvo::IdentifiedObject)
    Q_PROPERTY(QString id READ idString CONSTANT)
    Q_PROPERTY(QString typeName READ typeName CONSTANT)
    Q_PROPERTY(QString displayName READ displayName CONSTANT)
    Q_PROPERTY(int type READ typeValue CONSTANT)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(streamcore::Error lastError READ lastError NOTIFY lastErrorChanged)

public:
    static constexpr int kVersion = 2;

    // With a non-empty `id` the effect is registered under it at once.
    Effect(state::EffectType type, base::Value::Dict parameters, base::UnguessableToken id,
        QObject* parent = nullptr);
    // A Drop Shadow with its default parameters.
    explicit Effect(base::UnguessableToken id = {}, QObject* parent = nullptr);
    ~Effect() override;

    // A new effect of `type` with default parameters, under `id`.
    static std::unique_ptr<Effect> CreateWithType(
        state::EffectType type, base::UnguessableToken id);
    // Null for a dictionary without a string "type" naming a kind.
    static std::unique_ptr<Effect> CreateFromDict(const base::Value::Dict& dict);

    // Writes "type", "enabled", the parameters and "version" 2 into `dict`,
    // replacing those keys and keeping every other; "id" only with
    // `includeId` (an "id" already in `dict` stays otherwise).
    void storeTo(base::Value::Dict& dict, bool includeId) const;

    base::UnguessableToken id() const override { return GetID(); }
    void detachIdsForDestroySoon(bool) override { DetachID(); }
    QString idString() const;

    state::EffectType type() const { return m_type; }
    int typeValue() const { return static_cast<int>(m_type); }
    QString typeName() const;
    QString displayName() const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // The kind's stored keys besides "type", "enabled", "version" and "id".
    const base::Value::Dict& parameters() const { return m_parameters; }
    // Replaces the parameters; becameDirty() when they differ.
    void setParameters(base::Value::Dict parameters);

    streamcore::Error lastError() const { return m_lastError; }
    void logError(streamcore::Error error);
    Q_INVOKABLE void clearLastError();

    Q_INVOKABLE void finishTransitionRuntimeState() { }

    // The record the scene graph draws: the kind's default parameters with
    // this effect's enabled flag (the stored parameters are not read into
    // the record yet).
    virtual state::EffectState state() const;

signals:
    void becameDirty();
    void lastErrorChanged();
    void enabledChanged();

private:
    const state::EffectType m_type;
    bool m_enabled = true;
    base::Value::Dict m_parameters;
    streamcore::Error m_lastError;
};

} // namespace Orvo
