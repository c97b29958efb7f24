// Copyright Orvo Studio authors.
#pragma once

// The common base of the landscape and portrait scene lists: the scenes of
// one canvas in row order (owned as QObject children, each at the canvas
// size) and the canvas's current scene, which is always one of them or
// none.
//
// Guarantees: removing the current scene announces the removed row first
// and then the new current scene (the first remaining one, or none), so a
// view never meets a current scene whose row is half gone.
//
// The canvas's default scene transition does not exist yet.
//
// Threading: main thread only.
// Ownership: a QObject child of its owner (the session); owns its scenes.

#include <memory>

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtCore/QSizeF>

#include "base/functional/callback.h"
#include "base/unguessable_token.h"

namespace Orvo {

class RestoreContextProvider;
class Scene;

class ScenesModelBase : public QAbstractListModel
{
    Q_OBJECT
    Q_MOC_INCLUDE("Model/Scene.h")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)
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
    virtual void setScenesSize(const QSizeF& size);
    // The names a new scene of this list must not take.
    virtual QList<QString> GetNamingContext() const;
    // Whether the canvas of this list is on the program output now.
    virtual bool isShownOnProgram() const { return true; }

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

protected:
    ScenesModelBase(const QSizeF& sceneSize, QObject* parent);
    ScenesModelBase(const QSizeF& sceneSize, base::RepeatingClosure dirtyCallback,
        RestoreContextProvider* restoreContextProvider, QObject* parent);

    base::RepeatingClosure m_dirtyCallback;
    RestoreContextProvider* m_restoreContextProvider = nullptr;
    QSizeF m_sceneSize;
    QList<Scene*> m_scenes;
    Scene* m_currentScene = nullptr;
};

} // namespace Orvo
