// Copyright Orvo Studio authors.
#pragma once

// The portrait scene list: one portrait twin at the row of each landscape
// scene, following the landscape list's current scene.
//
// A list of the fixed portrait size over its landscape list; it makes no
// portrait twins of landscape scenes yet, so it stays empty.
//
// Threading: main thread only.
// Ownership: a QObject child of the session; does not own the landscape list,
// which must outlive it.

#include <QtCore/QPointer>
#include <QtCore/QSizeF>

#include "Model/ScenesModelBase.h"

namespace Orvo {

class ScenesModel;

class VerticalScenesModel : public ScenesModelBase
{
    Q_OBJECT

public:
    VerticalScenesModel(const QSizeF& size, ScenesModel* landscape, QObject* parent);
    ~VerticalScenesModel() override;

private:
    QPointer<ScenesModel> m_landscape;
};

} // namespace Orvo
