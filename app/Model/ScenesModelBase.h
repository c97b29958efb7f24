// Copyright Orvo Studio authors.
#pragma once

// The common base of the landscape and portrait scene lists: the scenes of
// one canvas in row order (owned as QObject children, each at the canvas
// size) and the canvas's current scene, which is always one of them or
// none.
//
// Guarantees: removing the current scene announces the removed row first
// and then the new current scene (the first remaining one, or none), so a
// view never meets a current scene whose row is half gone. The canvas's
// default scene transition is owned here; a concrete list makes it.
//
// Threading: main thread only.
// Ownership: a QObject child of its owner (the session); owns its scenes.

#include <memory>

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtCore/QSizeF>

#include "Core/ScopedObjectPtr.h"
#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/unguessable_token.h"
#include "base/values.h"
#include "streamcore/restore_context.h"

namespace Orvo {

class Animation;
class RestoreContextProvider;
class Scene;

class ScenesModelBase : public QAbstractListModel
{
    Q_OBJECT
    Q_MOC_INCLUDE("Model/Scene.h")
    Q_MOC_INCLUDE("Model/Animation.h")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
    Q_PROPERTY(Orvo::Animation* sceneTransition READ sceneTransition NOTIFY sceneTransitionChanged FINAL)
    Q_PROPERTY(bool mirrorsMainTransition READ mirrorsMainTransition NOTIFY
            mirrorsMainTransitionChanged FINAL)
    Q_PROPERTY(bool transitionInProgress READ transitionInProgress NOTIFY
            transitionInProgressChanged FINAL)
    Q_PROPERTY(Orvo::Scene* currentScene READ currentScene NOTIFY currentSceneChanged FINAL)

public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        IdStringRole,
        IsCurrentRole,
    };

    ~ScenesModelBase() override;

    int count() const { return static_cast<int>(m_scenes.size()); }
    // The scene at `row`; null (with a warning) outside the list.
    Q_INVOKABLE Orvo::Scene* get(int row) const;
    Scene* GetItemAt(int row) const;
    Q_INVOKABLE QList<Orvo::Scene*> items() const { return m_scenes; }
    Q_INVOKABLE int indexOf(const Orvo::Scene* scene) const;
    Q_INVOKABLE Orvo::Scene* findById(const QString& idString) const;
    Scene* FindSceneByID(std::optional<base::UnguessableToken> id) const;
    Scene* currentScene() const { return m_currentScene; }
    // Only a scene of this list (or null) can become current.
    void setCurrentScene(Scene* scene);
    QSizeF sceneSize() const { return m_sceneSize; }
    // Resizes every scene; a size equal to the present one (compared as
    // qFuzzyCompare does, with zero handled) changes nothing.
    virtual void setScenesSize(const QSizeF& size);
    // The names a new scene of this list must not take.
    virtual QList<QString> GetNamingContext() const;
    // The transition this canvas plays between scenes; null until a
    // concrete list makes one.
    virtual Animation* sceneTransition() const;
    // Whether the canvas plays a copy of the landscape canvas's transition.
    virtual bool mirrorsMainTransition() const { return false; }
    bool transitionInProgress() const { return m_transitionInProgress; }
    // Set by the canvas's scene view while a scene transition plays there.
    Q_INVOKABLE void setTransitionInProgress(bool transitionInProgress);
    // Replaces the transition by one restored from "sceneTransition" of the
    // session dictionary (defaults when the key is missing).
    void restoreTransition(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& sessionDict);
    // Whether the canvas of this list is on the program output now.
    virtual bool isShownOnProgram() const { return true; }

    // What every scene and transition of this list is made with.
    const base::RepeatingClosure& dirtyCallback() const { return m_dirtyCallback; }
    RestoreContextProvider* restoreContextProvider() const { return m_restoreContextProvider; }

    // Takes ownership; 0 <= index <= count.
    Scene* InsertAtImpl(int index, std::unique_ptr<Scene> scene);
    // Hands ownership back; 0 <= index < count.
    std::unique_ptr<Scene> TakeItemAtImpl(int index);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void sceneInserted(Orvo::Scene* scene, int index);
    void sceneAboutToBeRemoved(Orvo::Scene* scene, int index);
    void currentSceneChanged();
    void currentSceneChangedFrom(Orvo::Scene* oldCurrentScene, Orvo::Scene* newCurrentScene);
    void countChanged();
    void modelDirtied();
    void mirrorsMainTransitionChanged();
    void sceneTransitionChanged();
    void transitionInProgressChanged();

protected:
    ScenesModelBase(const QSizeF& sceneSize, QObject* parent);
    ScenesModelBase(const QSizeF& sceneSize, base::RepeatingClosure dirtyCallback,
        RestoreContextProvider* restoreContextProvider, QObject* parent);

    // An "Invalid Session" warning record on `context` (none without one):
    // a stored entry that is skipped.
    static void ReportInvalidSessionEntry(streamcore::RestoreContext* context, std::string description);
    // The dictionary of a stored scene list's entry, or null after
    // reporting an entry that is no dictionary.
    static const base::Value::Dict* SessionListEntryOrReport(
        streamcore::RestoreContext* context, const base::Value& entry);
    // Whether two sizes are the same canvas size.
    static bool IsSameSize(const QSizeF& a, const QSizeF& b);
    // A new default transition named "sceneTransition", calling `dirty` on
    // each change of its stored values.
    scoped_object_ptr<Animation> CreateTransition(base::RepeatingClosure dirty) const;
    void setSceneTransition(scoped_object_ptr<Animation> transition);

    base::RepeatingClosure m_dirtyCallback;
    RestoreContextProvider* m_restoreContextProvider = nullptr;
    QSizeF m_sceneSize;
    QList<Scene*> m_scenes;
    Scene* m_currentScene = nullptr;
    bool m_transitionInProgress = false;
    scoped_object_ptr<Animation> m_sceneTransition;
};

} // namespace Orvo
