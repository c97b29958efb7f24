// Copyright Orvo Studio authors.
#pragma once

// Moves the selected layers of a scene while the user drags them on the
// canvas, snaps them to the guides of the canvas and of the other layers,
// publishes the guides the viewport draws, and records each finished drag as
// one undo step in the session's undo system (pushed, not executed: the
// layers already show the result).
//
// Moving, the crop-frame drag and snapping are here; scaling, cropping from
// the handles, rotation and the numeric size change are not offered yet.
//
// Threading: created on first use under a thread-safe one-time
// initialisation; used on the main thread only.
// Ownership: one process-wide instance, never deleted; QML gets it natively
// owned from create(), so no engine collects it. Layers of an open drag are
// held by guarded pointers.

#include <optional>

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtQml/qqmlregistration.h>

#include "SceneEditor/SnapLine.h"
#include "oqk/qt/weak_qptr.h"

class QQmlEngine;
class QJSEngine;

namespace Orvo {

class Item;
class SceneObject;
class SnappingInfo;

class SceneManager : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("Model/Item.h")
    Q_MOC_INCLUDE("Model/SceneObject.h")
    QML_ELEMENT
    QML_SINGLETON
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(QList<Orvo::SnapLine> snappingLinesModel READ snappingLinesModel NOTIFY
            snappingModelChanged)
    Q_PROPERTY(QList<QPointF> snappingPointsModel READ snappingPointsModel NOTIFY
            snappingModelChanged)

public:
    enum class MovementLock { NoLock = 0, XLock = 1, YLock = 2 };
    Q_ENUM(MovementLock)
    // The nine handles of a selection frame, row by row, for the viewport's
    // handle grid.
    enum class SnappingPointPos {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight,
    };
    Q_ENUM(SnappingPointPos)

    static SceneManager* Get();
    // QML singleton factory: the same object as Get(). Cannot fail.
    static SceneManager* create(QQmlEngine*, QJSEngine*);

    ~SceneManager() override;

    QList<SnapLine> snappingLinesModel() const { return m_snappingLines; }
    QList<QPointF> snappingPointsModel() const { return m_snappingPoints; }

    // Places each layer at its drag-start position plus the delta (deltas
    // never accumulate) and opens or updates the drag record. An empty list
    // is logged and ignored; lists of different lengths are a broken
    // contract.
    Q_INVOKABLE void translateItems(QList<Orvo::SceneObject*> dragItems,
        QList<QPointF> originalPositions, double deltaX, double deltaY, bool isCropping);
    // Records the drag as one "Move" (or, cropping, "Crop transform") step.
    Q_INVOKABLE void endTranslateItems();
    // Snaps the dragged selection (frame `boundingRect` turned by
    // `boundingRectRotation` degrees) and publishes the guides. With the
    // Control modifier it only publishes the guides.
    Q_INVOKABLE void translationSnap(QRectF boundingRect, double boundingRectRotation,
        QList<Orvo::SceneObject*> dragItems, Orvo::SceneManager::MovementLock movementLock,
        bool cropping, int modifiers);
    // Keeps a cropped layer's content where it was on the canvas while its
    // crop frame moves.
    Q_INVOKABLE void realignView(Orvo::Item* dragItem, QRectF originalRect,
        QPointF originalOffset, QPointF originalScale);
    Q_INVOKABLE void clearSnappingModel();

    void setSnappingGuidelines(const SnappingInfo& info);
    void calculateSnappingBoundaries(SnappingInfo& info);

signals:
    void snappingModelChanged();

private:
    struct TranslateItemsState
    {
        QList<oqk::weak_qptr<SceneObject>> layers;
        QList<QPointF> originalPositions;
        // The movement applied: the last call's delta plus the snap made
        // after it, so that a redo puts the layers where the drag left them.
        QPointF delta;
        bool isCropping = false;
        bool hasCropOrigin = false;
        QRectF cropOriginalRect;
        QPointF cropOriginalOffset;
        QPointF cropOriginalScale;
    };

    SceneManager();

    QList<SnapLine> m_snappingLines;
    QList<QPointF> m_snappingPoints;
    std::optional<TranslateItemsState> m_translation;
};

} // namespace Orvo
