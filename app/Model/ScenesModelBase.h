// Copyright Orvo Studio authors.
#pragma once

// The common base of the landscape and portrait scene lists: one row per
// scene, the current scene and the canvas size of its scenes.
//
// The list holds no scenes yet (no rows, no current scene); the size is
// kept.
//
// Threading: main thread only.
// Ownership: a QObject child of its owner (the session).

#include <QtCore/QAbstractListModel>
#include <QtCore/QSizeF>

namespace Orvo {

class Scene;

class ScenesModelBase : public QAbstractListModel
{
    Q_OBJECT
    Q_MOC_INCLUDE("Model/Scene.h")

public:
    ~ScenesModelBase() override;

    int count() const { return rowCount(); }
    // The scene at `row`; null outside the list.
    Q_INVOKABLE Orvo::Scene* get(int row) const;
    Scene* currentScene() const { return nullptr; }
    QSizeF sceneSize() const { return m_sceneSize; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

signals:
    void currentSceneChanged();

protected:
    ScenesModelBase(const QSizeF& sceneSize, QObject* parent);

    QSizeF m_sceneSize;
};

} // namespace Orvo
