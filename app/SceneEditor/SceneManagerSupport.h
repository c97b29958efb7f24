// Copyright Orvo Studio authors.
#pragma once

// Helpers the gestures of SceneManager share: on-screen rotation of
// vectors, the snapping preferences, candidate lines of a drag, and where
// finished gestures are recorded.
//
// Threading: main thread only.

#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>

#include "SceneEditor/SnappingInfo.h"

namespace Orvo {

class Item;
class SceneObject;
class UndoCommand;

namespace scene_manager {

using SnappingLine = SnappingInfo::SnappingLine;
constexpr double kAngleTolerance = 1e-5;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHalfPi = std::numbers::pi / 2;

// Turns `v` clockwise on screen by `angle` radians, as Qt turns an item.
QPointF Rotate(const QPointF& v, double angle);
// The on-screen top-left corner of a frame turned by `rad` about its centre.
QPointF VisualTopLeft(const QRectF& frame, double rad);
// Sets the content offset of `layer` so that its content stays where it was
// on the canvas while its frame moved from `originalRect`.
void HoldContentInPlace(Item* layer, const QRectF& originalRect, QPointF originalOffset);

struct SnappingPreferences
{
    double threshold;
    bool rotatedSnapping;
};
// The user's snapping preferences, or the defaults without a session.
SnappingPreferences Preferences();

// Pushes a finished gesture into the session's undo system (or the current
// one of a process without a session); without either it is dropped.
void Record(std::unique_ptr<UndoCommand> command);

// Candidate lines of a drag: the canvas and every visible layer that is
// neither dragged nor holds a dragged layer; a crop drag snaps the frame to
// the layer's own whole content. Drag items of different scenes, or a crop
// drag of other than one layer, break the calling contract.
std::vector<SnappingLine> GetSnappingLines(
    const QList<SceneObject*>& dragItems, double rad, bool cropping);

} // namespace scene_manager
} // namespace Orvo
