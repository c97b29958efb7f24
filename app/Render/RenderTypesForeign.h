// Copyright Orvo Studio authors.
#pragma once

// The types of module Orvo.Render made elsewhere: the effect-reference item
// that scene views wrap their content in, and the virtual camera (made by the
// session, not creatable here), with its State enumeration.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

#include "Render/ScopedRefFromEffectItem.h"
#include "Render/VirtualCamera.h"

namespace Orvo {

class ScopedRefFromEffectItemForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::ScopedRefFromEffectItem)
    QML_NAMED_ELEMENT(ScopedRefFromEffectItem)
};

class VirtualCameraForeign
{
    Q_GADGET
    QML_FOREIGN(Orvo::VirtualCamera)
    QML_NAMED_ELEMENT(VirtualCamera)
    QML_UNCREATABLE("")
};

class QQuickItemForeign
{
    Q_GADGET
    QML_FOREIGN(QQuickItem)
    QML_ANONYMOUS
};

} // namespace Orvo
