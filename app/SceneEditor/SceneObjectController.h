// Copyright Orvo Studio authors.
#pragma once

// Edits the layers of a scene as undoable commands: visibility, lock, grouping, removal and duplication.
//
// The per-engine QML singleton only: it offers no editing commands yet.
//
// Threading: main thread only.
// Ownership: each QML engine makes its own with the default constructor and
// deletes it with itself.

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo {

class SceneObjectController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    SceneObjectController();
    ~SceneObjectController() override;
};

} // namespace Orvo
