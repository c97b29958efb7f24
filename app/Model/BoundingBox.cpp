// Copyright Orvo Studio authors.
#include "Model/SceneEditor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <QtCore/QPointF>

#include "Model/Item.h"

namespace Orvo {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

double NormalizedDegrees(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360.0 : d;
}

double NormalizedRadians(double degrees)
{
    double r = std::fmod(degrees * std::numbers::pi / 180.0, kTwoPi);
    return r < 0 ? r + kTwoPi : r;
}

bool SameAngle(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::min(d, kTwoPi - d) <= 1e-5;
}

QPointF Turned(const QPointF& p, double radians)
{
    const double c = std::cos(radians), s = std::sin(radians);
    return { p.x() * c - p.y() * s, p.x() * s + p.y() * c };
}

bool IsEmptyGroup(const Item* item)
{
    return item->inherits("Orvo::GroupSceneObject") && item->childCount() == 0;
}

} // namespace

// static
SceneEditor::CommonBox SceneEditor::BoundingBox(QList<Item*> items)
{
    items.removeIf([](Item* item) { return !item || IsEmptyGroup(item); });
    CommonBox box;
    if (items.isEmpty()) {
        box.rect = QRectF(0, 0, 0, 0);
        return box;
    }
    box.empty = false;
    const Item* first = items.first();
    if (items.size() == 1) {
        box.rect = QRectF(first->x(), first->y(), first->width(), first->height());
        box.rotation = NormalizedDegrees(first->rotation());
        return box;
    }
    const double angle = NormalizedRadians(first->rotation());
    const bool common = std::all_of(items.begin(), items.end(),
        [&](const Item* item) { return SameAngle(NormalizedRadians(item->rotation()), angle); });
    if (!common) {
        QRectF united;
        for (const Item* item : items)
            united = united.isNull() ? item->boundingBox() : united.united(item->boundingBox());
        box.rect = united;
        box.uniformlyRotated = false;
        return box;
    }
    // Every corner, expressed in the frame turned by the common angle.
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    for (const Item* item : items) {
        const QPointF centre(item->x() + item->width() / 2, item->y() + item->height() / 2);
        const double hw = item->width() / 2, hh = item->height() / 2;
        for (const QPointF& offset :
            { QPointF(-hw, -hh), QPointF(hw, -hh), QPointF(hw, hh), QPointF(-hw, hh) }) {
            // The item's own angle equals the common one.
            const QPointF world = centre + Turned(offset, angle);
            const QPointF local = Turned(world, -angle);
            minX = std::min(minX, local.x());
            maxX = std::max(maxX, local.x());
            minY = std::min(minY, local.y());
            maxY = std::max(maxY, local.y());
        }
    }
    const QPointF centre = Turned(QPointF((minX + maxX) / 2, (minY + maxY) / 2), angle);
    const double w = maxX - minX, h = maxY - minY;
    box.rect = QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h);
    box.rotation = NormalizedDegrees(first->rotation());
    return box;
}

} // namespace Orvo
