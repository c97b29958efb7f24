// Copyright Orvo Studio authors.
#pragma once

// The portrait scene list: exactly one portrait twin for each landscape
// scene, at the landscape scene's row and under its name, following the
// landscape list's insertions, removals, moves and current scene. The
// portrait canvas may be off: the list then shows no rows and keeps, for
// each landscape scene, a placeholder holding the twin's stored dictionary,
// so that switching the canvas on again brings back the same twins (same
// identifiers, same layers), and the session file holds them either way.
//
// Transitions: the canvas has a transition of its own and, while it
// mirrors the landscape canvas, plays a copy of the landscape transition
// instead, renewed on every change of it once no transition plays on
// either canvas. Edits of the copy never ask for a save.
//
// Stored form ("verticalScenes" of the session dictionary): one twin
// dictionary per landscape row, with its "id" and "linkedSceneId", the
// identifier of its landscape scene. Restoring reads the identifiers first
// (preprocessRestoreList, before the landscape list is restored, so each
// twin is made under its stored identifier) and then the content.
//
// Guarantees: enabled, row i is the twin of landscape row i; disabled, no
// rows and no current scene. Broken links are our own bug and stop the
// process; malformed stored entries are error records and are skipped.
//
// Threading: main thread only.
// Ownership: a QObject child of the session; owns its twins, placeholders
// and both transitions. Borrows the landscape list, which must be empty
// when this is made and is checked on each use.

#include <map>
#include <memory>
#include <vector>

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSizeF>

#include "Core/ScopedObjectPtr.h"
#include "Model/ScenesModelBase.h"
#include "base/memory/scoped_refptr.h"
#include "base/unguessable_token.h"
#include "base/values.h"
#include "streamcore/restore_context.h"

namespace Orvo {

class Animation;
class ScenesModel;

class VerticalScenesModel : public ScenesModelBase
{
    Q_OBJECT
    Q_PROPERTY(bool followMainTransition READ followMainTransition WRITE setFollowMainTransition
            NOTIFY followMainTransitionChanged FINAL)

public:
    // A twin while the portrait canvas is off: its stored dictionary, which
    // always holds a valid "id".
    class DisabledScene
    {
    public:
        // Null when "id" is missing or not an identifier.
        static std::unique_ptr<DisabledScene> Create(base::Value::Dict&& dict);

        base::UnguessableToken id() const;
        QString name() const;
        void setName(const QString& name);
        void setSize(const QSizeF& size);
        // `withId` must be true: the identifier is part of the dictionary.
        void storeTo(base::Value::Dict& dict, bool withId) const;
        void restoreFrom(
            scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict);
        const base::Value::Dict& dict() const { return m_dict; }

    private:
        explicit DisabledScene(base::Value::Dict&& dict);
        base::Value::Dict m_dict;
    };

    VerticalScenesModel(const QSizeF& size, ScenesModel* landscape, QObject* parent);
    ~VerticalScenesModel() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // The live twin of `landscapeScene`; null when the canvas is off.
    Scene* linkedSceneFor(const Scene* landscapeScene) const;

    void storeTo(base::Value::List& list) const;
    // Reserves each stored twin's identifier for its landscape scene.
    void preprocessRestoreList(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::List& list);
    void restoreFrom(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::List& list);
    // The twin (or placeholder) at `row`; nothing outside the list.
    void storeSceneTo(int row, base::Value::Dict& dict, bool withId) const;
    void restoreScene(
        int row, scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict);
    Scene* FindParentSceneWithID(base::UnguessableToken id) const;
    // The identifier the twin of the landscape scene `landscapeId` takes at
    // its next insertion (an undone deletion, a duplicate), replacing any
    // entry for it.
    void setPendingLinkedSceneId(base::UnguessableToken landscapeId, base::UnguessableToken twinId);

    // The transition side.
    bool followMainTransition() const { return m_followMainTransition; }
    void setFollowMainTransition(bool follow);
    bool mirrorsMainTransition() const override { return m_followMainTransition; }
    Animation* sceneTransition() const override;
    // The canvas's own transition, with its identifier, even while mirroring.
    void storePortraitTransition(base::Value::Dict& dict) const;
    void restorePortraitTransition(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict);

    QVariant data(const QModelIndex& index, int role) const override;
    void setScenesSize(const QSizeF& size) override;
    QList<QString> GetNamingContext() const override;

    const QList<Scene*>& getEnabledScenesForTesting() const { return m_scenes; }
    const std::vector<std::unique_ptr<DisabledScene>>& getDisabledScenesForTesting() const
    {
        return m_disabledScenes;
    }
    const QHash<Scene*, Scene*>& getParentSceneToLinkedSceneForTesting() const
    {
        return m_parentSceneToLinkedScene;
    }
    const QHash<Scene*, DisabledScene*>& getParentSceneToDisabledLinkedSceneForTesting() const
    {
        return m_parentSceneToDisabledLinkedScene;
    }

signals:
    void enabledChanged();
    void followMainTransitionChanged();

private:
    ScenesModel* landscape() const;
    // The placeholder at `row` while the canvas is off; null otherwise.
    DisabledScene* placeholderAt(int row) const;
    void insertLinkedScene(Scene* landscapeScene, int row);
    void removeLinkedScene(Scene* landscapeScene, int row);
    void HandleRowsAboutToBeMoved(const QModelIndex& parent, int sourceStart, int sourceEnd,
        const QModelIndex& destination, int row);
    void HandleRowsMoved(const QModelIndex& parent, int sourceStart, int sourceEnd,
        const QModelIndex& destination, int row);
    void followLandscapeCurrentScene();
    void enable();
    void disable();

    void requestMirroredTransitionUpdate();
    void applyPendingMirroredTransitionUpdate();
    void connectAnimation();
    void cloneAnimation(const Animation* source, Animation* previous);
    void emitSceneTransitionChangedIfNeeded(const Animation* previous);

    QPointer<ScenesModel> m_scenesModel;
    QHash<Scene*, Scene*> m_parentSceneToLinkedScene;
    std::vector<std::unique_ptr<DisabledScene>> m_disabledScenes;
    QHash<Scene*, DisabledScene*> m_parentSceneToDisabledLinkedScene;
    bool m_enabled = false;
    bool m_followMainTransition = false;
    bool m_mirroredTransitionUpdatePending = false;
    scoped_object_ptr<Animation> m_portraitTransition;
    std::map<base::UnguessableToken, base::UnguessableToken> m_pendingLinkedSceneIds;
    QMetaObject::Connection m_landscapeTransitionConnection;
};

} // namespace Orvo
