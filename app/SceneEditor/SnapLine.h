// Copyright Orvo Studio authors.
#pragma once

// One guide segment the canvas draws while a gesture snaps: from a point of
// the moving selection to the point of another layer (or of the canvas)
// whose line it snapped to. Canvas coordinates.
//
// A plain value; any thread.

#include <QtCore/QObject>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

namespace Orvo {

class SnapLine
{
    Q_GADGET
    QML_VALUE_TYPE(snapLine)
    Q_PROPERTY(double x1 MEMBER x1)
    Q_PROPERTY(double y1 MEMBER y1)
    Q_PROPERTY(double x2 MEMBER x2)
    Q_PROPERTY(double y2 MEMBER y2)

public:
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;

    friend bool operator==(const SnapLine&, const SnapLine&) = default;
};

} // namespace Orvo
