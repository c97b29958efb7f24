// Copyright Orvo Studio authors.
#pragma once

// The process-wide hub of the open document: one per process, created by the
// application after the QML engine and destroyed during its shutdown. It owns
// every per-document model and service.
//
// Least form: creation and access, and the undo system. The document's
// models, persistence, services and the QML singleton come with the session's
// own work.
//
// Threading: main thread only.

#include <QtQuick/QQuickItem>

#include "oqk/qt/scoped_qptr.h"

namespace Orvo {

class UndoSystem;

class Session : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(Orvo::UndoSystem* undoSystem READ undoSystem CONSTANT)

public:
    // Creates the instance; one must not exist yet.
    static void Create();
    // Deletes the instance; one must exist.
    static void Destroy();
    static Session& Get();
    static Session* GetPtr();
    static Session* MaybeGetPtr();
    static bool HasInstance();

    ~Session() override;

    UndoSystem* undoSystem() const { return m_undoSystem.get(); }

private:
    Session();

    oqk::scoped_qptr<UndoSystem> m_undoSystem;
};

} // namespace Orvo
