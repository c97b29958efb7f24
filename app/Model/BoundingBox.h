// Copyright Orvo Studio authors.
#pragma once

// The common box of a set of canvas items, as the editor's selection frame
// and a group's own box show it: when every item is turned by the same
// angle, the tightest box in that angle; otherwise the union of the items'
// axis-aligned bounding boxes, unturned.
//
// Threading: GUI thread only (reads item geometry).

#include <QtCore/QList>
#include <QtCore/QRectF>

namespace Orvo {
class Item;
}

namespace Orvo::SceneEditor {

struct CommonBox
{
    // Unturned rectangle; turned by `rotation` degrees about its own centre
    // it is the common box.
    QRectF rect;
    double rotation = 0;
    // No item counted.
    bool empty = true;
};

// Group layers without children do not count; with no item left the box is
// (0, 0, 0, 0), rotation 0, empty.
CommonBox BoundingBox(QList<Item*> items);

} // namespace Orvo::SceneEditor
