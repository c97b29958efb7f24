// Copyright Orvo Studio authors.
#include "SceneEditor/SceneManagerSupport.h"

#include <algorithm>
#include <set>

#include "Core/UndoSystem.h"
#include "Model/ItemTreeModel.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "Model/UserPrefs.h"
#include "Session.h"
#include "base/check.h"
#include "oqk/qt/geometry.h"

namespace Orvo::scene_manager {

QPointF Rotate(const QPointF& v, double angle)
{
    return oqk::rotateVec2AntiClockwise(v, -angle);
}

QPointF VisualTopLeft(const QRectF& frame, double rad)
{
    return frame.center() + Rotate(QPointF(-frame.width() / 2, -frame.height() / 2), rad);
}

// How far a layer's frame centre moved from `originalRect`'s, in the layer's
// own axes: its content offset takes it back so the content stays put.
void HoldContentInPlace(Item* layer, const QRectF& originalRect, QPointF originalOffset)
{
    const QPointF moved = layer->boundingBox().center() - originalRect.center();
    const QPointF v = Rotate(moved, -layer->rotation() * std::numbers::pi / 180);
    layer->setOffsetX(originalOffset.x() - v.x());
    layer->setOffsetY(originalOffset.y() - v.y());
}

SnappingPreferences Preferences()
{
    Session* session = Session::MaybeGetPtr();
    UserPrefs* prefs = session ? session->userPrefs() : nullptr;
    if (!prefs)
        return { UserPrefs::kDefaultSnappingThreshold, false };
    return { prefs->snappingThreshold(), prefs->isRotatedSnappingEnabled() };
}

namespace {

// The session's undo system; tests and tools without a session register
// their own as the current one.
UndoSystem* RecordingUndoSystem()
{
    Session* session = Session::MaybeGetPtr();
    return session && session->undoSystem() ? session->undoSystem() : UndoSystem::current();
}

} // namespace

void Record(std::unique_ptr<UndoCommand> command)
{
    if (UndoSystem* undoSystem = RecordingUndoSystem())
        undoSystem->pushCommand(std::move(command));
}

std::vector<SnappingLine> GetSnappingLines(
    const QList<SceneObject*>& dragItems, double rad, bool cropping)
{
    std::vector<SnappingLine> lines;
    if (dragItems.isEmpty())
        return lines;
    Scene* scene = dragItems.first()->scene();
    CHECK(scene);
    for (const SceneObject* item : dragItems)
        CHECK_EQ(item->scene(), scene) << "Dragged layers belong to one scene.";
    const std::set<double> angles { rad, oqk::boundAngleRad(rad + std::numbers::pi / 2) };
    const auto append = [&lines](const QList<SnappingLine>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
    };
    if (cropping) {
        CHECK_EQ(dragItems.size(), 1) << "A crop drag moves one layer.";
        append(SnappingInfo::GetViewsSnappingLines(dragItems.first(), angles));
        return lines;
    }
    append(SnappingInfo::GetDefaultSnappingLines(scene, angles));
    for (const Item* item : scene->layers()->items()) {
        if (!item->isEffectivelyVisible())
            continue;
        const bool dragged = std::any_of(dragItems.begin(), dragItems.end(),
            [item](const SceneObject* drag) { return drag == item || drag->isDescendantOf(item); });
        if (!dragged)
            append(SnappingInfo::GetDefaultSnappingLines(item, angles));
    }
    return lines;
}

} // namespace Orvo::scene_manager
