// Copyright Orvo Studio authors.
#pragma once

// An otherwise empty item that holds one effect reference on itself while
// it exists, so Qt Quick gives it a scene-graph root node of its own and its
// subtree can be rendered apart from the window (the offscreen renderer
// draws each captured item from that root node). The item is not hidden: it
// keeps rendering in place in its parent's tree.
//
// Registered for QML with the scene views that use it.
// Threading: main thread, like every item.

#include <QtQuick/QQuickItem>

namespace Orvo {

class ScopedRefFromEffectItem : public QQuickItem
{
    Q_OBJECT

public:
    explicit ScopedRefFromEffectItem(QQuickItem* parent = nullptr);
    ~ScopedRefFromEffectItem() override;
};

} // namespace Orvo
