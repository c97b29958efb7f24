// Copyright Orvo Studio authors.
#pragma once

// Moves the selected layers of a scene while the user drags them on the
// canvas, snaps them to the guides of the canvas and of the other layers,
// publishes the guides the viewport draws, and records each finished drag as
// one undo step in the session's undo system (pushed, not executed: the
// layers already show the result).
//
// Gestures: moving (with the crop-frame drag), scaling and cropping from
// the handles, rotation about the selection's centre, and the inspector's
// numeric size change. Moves and handle drags snap; rotation and the size
// change do not.
//
// Threading: created on first use under a thread-safe one-time
// initialisation; used on the main thread only.
// Ownership: one process-wide instance, never deleted; QML gets it natively
// owned from create(), so no engine collects it. Layers of an open drag are
// held by guarded pointers.

#include <optional>
#include <vector>

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtQml/qqmlregistration.h>

#include "Model/SceneEditor.h"
#include "SceneEditor/SnapLine.h"
#include "oqk/qt/scoped_connection.h"
#include "oqk/qt/weak_qptr.h"

class QQmlEngine;
class QJSEngine;
class QQuickItem;

namespace Orvo {

class Item;
class SceneObject;
class SnappingInfo;

class SceneManager : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("Model/Item.h")
    Q_MOC_INCLUDE("Model/SceneObject.h")
    Q_MOC_INCLUDE(<QtQuick/QQuickItem>)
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

    // Opens a handle drag of `dragItems`: `dragItem` is an invisible item
    // the caller placed on the selection frame `originalRect` (unrotated);
    // the gesture keeps it on the running frame. A second call while one is
    // open is logged and ignored.
    Q_INVOKABLE void beginScaleItems(
        QQuickItem* dragItem, QList<Orvo::SceneObject*> dragItems, QRectF originalRect);
    // Applies the handle drag for the pointer's total movement (deltaX,
    // deltaY): the anchor lies at (aboutXRel, aboutYRel) half sizes from the
    // frame's centre; Alt scales about the centre, Shift toggles the aspect
    // ratio, Control suppresses snapping (in a quick crop, Control scales
    // about the centre and Shift with Alt toggles the aspect). Without an
    // open drag, or once one of its layers is gone, it does nothing.
    Q_INVOKABLE void scaleItem(double aboutXRel, double aboutYRel, double deltaX, double deltaY,
        bool preserveAspectRatio, bool inCroppingMode, Orvo::SceneEditor::CropMode cropMode,
        int modifiers = 0);
    // Records the drag as one "Scale" step; without an open drag it logs and
    // does nothing.
    Q_INVOKABLE void endScaleItems();

    Q_INVOKABLE void beginRotateItems(QList<Orvo::SceneObject*> dragItems);
    // Turns the layers about `rotationOrigin` by the clockwise turn from
    // `pressPosition` to `currentPosition` (with Shift, so that the frame's
    // rotation `startingRotation` plus the turn is a multiple of 15 degrees)
    // and returns that turn in [0, 360) degrees. Works from its arguments
    // alone; lists of different lengths are logged and change nothing.
    Q_INVOKABLE double rotateItems(double startingRotation, QList<Orvo::SceneObject*> dragItems,
        QList<qreal> originalRotations, QList<QRectF> originalRects, QPointF rotationOrigin,
        QPointF pressPosition, QPointF currentPosition, Qt::KeyboardModifier modifiers);
    // Records the rotation as one "Rotate" step.
    Q_INVOKABLE void endRotateItems();

    // A size change records each layer's start state on its first change
    // and ends as one "Size" step; without an open one, changeItemSize
    // resizes without recording.
    Q_INVOKABLE void beginChangeItemSize();
    // Resizes `item` about its visual top-left corner, keeping its content
    // scale and crop offsets proportional (and its aspect ratio when the
    // layer keeps one).
    Q_INVOKABLE void changeItemSize(Orvo::SceneObject* item, QSizeF newSize);
    Q_INVOKABLE void endChangeItemSize();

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

    struct ScaleItemsTransaction
    {
        oqk::weak_qptr<QQuickItem> dragItem;
        QRectF originalRect;
        // An entry turns null when its layer is destroyed.
        QList<SceneObject*> layers;
        std::vector<oqk::ScopedConnection> destroyWatches;
        QList<QRectF> startRects;
        QList<QPointF> startOffsets;
        QList<QPointF> startScales;
    };

    struct RotationTransaction
    {
        // An entry turns null when its layer is destroyed.
        QList<SceneObject*> layers;
        std::vector<oqk::ScopedConnection> destroyWatches;
        QList<double> startRotations;
        QList<QPointF> startPositions;
    };
    struct ChangeItemSizeTransaction
    {
        QList<oqk::weak_qptr<SceneObject>> layers;
        QList<QRectF> startRects;
        QList<QPointF> startOffsets;
        QList<QPointF> startScales;
    };

    SceneManager();

    // Watches make `layers[i]` null when that layer is destroyed, for as
    // long as the returned connections live.
    std::vector<oqk::ScopedConnection> WatchDestruction(QList<SceneObject*>& layers);

    // Sets the layers of a handle drag to the frame `frame` (unrotated,
    // turned by `rad`) that the drag made of the original frame.
    void applyScaledFrame(const ScaleItemsTransaction& transaction, const QRectF& frame,
        double rad, QPointF anchor, QPointF anchorFactors, QPointF centreFactors,
        double scalingAngle, bool inCroppingMode);

    QList<SnapLine> m_snappingLines;
    QList<QPointF> m_snappingPoints;
    std::optional<TranslateItemsState> m_translation;
    std::optional<ScaleItemsTransaction> m_scaling;
    std::optional<RotationTransaction> m_rotation;
    std::optional<ChangeItemSizeTransaction> m_sizeChange;
};

} // namespace Orvo
