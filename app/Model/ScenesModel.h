// Copyright Orvo Studio authors.
#pragma once

// The landscape scene list of the session.
//
// An empty list that keeps its canvas size (setScenesSize) and its save
// closure; it does not add, store or restore scenes yet.
//
// Threading: main thread only.
// Ownership: a QObject child of the session.

#include <QtCore/QSizeF>

#include "Model/ScenesModelBase.h"
#include "base/functional/callback.h"

namespace Orvo {

class RestoreContextProvider;

class ScenesModel : public ScenesModelBase
{
    Q_OBJECT

public:
    ScenesModel(const QSizeF& size, base::RepeatingClosure saveClosure,
                RestoreContextProvider* restoreContextProvider, QObject* parent);
    ~ScenesModel() override;

    // Gives every scene of the list the new canvas size.
    void setScenesSize(const QSizeF& size);

signals:
    // A stored property of the list or of one of its scenes changed.
    void modelDirtied();

private:
    base::RepeatingClosure m_saveClosure;
    RestoreContextProvider* m_restoreContextProvider;
};

} // namespace Orvo
