// Copyright Orvo Studio authors.
#pragma once

// Edits the layers of a scene as undoable commands: visibility, lock, grouping, removal and duplication.
//
// Least form: the per-engine QML singleton only; the editing commands come with the scene editing controllers.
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
