// Copyright Orvo Studio authors.
#pragma once

// The editing state behind one canvas view: from the scene's selection and
// hover selection it derives the selected layers, those that may be
// manipulated, the hovered layer and the boxes the canvas overlay draws; it
// holds the view's zoom, turns a rubber band into a selection and runs the
// crop session of one layer.
//
// Guarantees: every derived property is current after the selection, a
// selected layer's lock or geometry, or the hover changes; each change
// signal fires only when its value changed. Boxes are in canvas units, their
// rotations in [0, 360).
// Limits: it follows the layers' geometry through their change signals, not
// through bindings. It does not watch the session's focused scene: the
// canvas view applies the crop when that changes.
//
// Threading: GUI thread only.
// Ownership: made by QML without a parent; watches the scene weakly (reads
// null once the scene is gone) and never owns layers. A running crop holds
// an undo batch of the current undo system until it is applied or
// cancelled; destroying the editor applies it, since a batch left open
// would take in every later change of the session.

#include <vector>

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

namespace Orvo {

class Item;
class Scene;
class SceneObject;
class UndoSystem;

class SceneEditor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Orvo::Scene* scene READ scene WRITE setScene NOTIFY sceneChanged REQUIRED)
    Q_PROPERTY(QList<Orvo::Item*> selectedItems READ selectedItems NOTIFY selectedItemsChanged)
    Q_PROPERTY(QList<Orvo::Item*> selectedUnlockedItems READ selectedUnlockedItems NOTIFY
            selectedUnlockedItemsChanged)
    Q_PROPERTY(Orvo::Item* selectedUnlockedItem READ selectedUnlockedItem NOTIFY
            selectedUnlockedItemChanged)
    Q_PROPERTY(Orvo::Item* hoveredItem READ hoveredItem NOTIFY hoveredItemChanged)
    Q_PROPERTY(QRectF boundingBox READ boundingBox NOTIFY boundingBoxChanged)
    Q_PROPERTY(
        double boundingBoxRotation READ boundingBoxRotation NOTIFY boundingBoxRotationChanged)
    Q_PROPERTY(bool selectionUniformlyRotated READ selectionUniformlyRotated NOTIFY
            selectionUniformlyRotatedChanged)
    Q_PROPERTY(
        QRectF potentialBoundingBox READ potentialBoundingBox NOTIFY potentialBoundingBoxChanged)
    Q_PROPERTY(double potentialBoundingBoxRotation READ potentialBoundingBoxRotation NOTIFY
            potentialBoundingBoxRotationChanged)
    Q_PROPERTY(
        bool isSelectionResizable READ isSelectionResizable NOTIFY isSelectionResizableChanged)
    Q_PROPERTY(bool selectionDragActive READ selectionDragActive WRITE setSelectionDragActive NOTIFY
            selectionDragActiveChanged)
    Q_PROPERTY(double scale READ scale NOTIFY scaleChanged)
    Q_PROPERTY(double minScale READ minScale CONSTANT)
    Q_PROPERTY(double maxScale READ maxScale CONSTANT)
    Q_PROPERTY(
        Orvo::SceneEditor::CropMode cropMode READ cropMode WRITE setCropMode NOTIFY cropModeChanged)
    Q_PROPERTY(Orvo::SceneObject* croppingTarget READ croppingTarget NOTIFY croppingTargetChanged)

public:
    enum class CropMode {
        None = 0,
        Crop = 1,
        QuickCrop = 2,
    };
    Q_ENUM(CropMode)

    // The common box of a set of canvas items, as the selection frame and a
    // group's own box show it.
    struct CommonBox
    {
        // Unturned rectangle; turned by `rotation` degrees about its own
        // centre it is the common box.
        QRectF rect;
        double rotation = 0;
        // Every counted item shares one rotation.
        bool uniformlyRotated = true;
        // No item counted.
        bool empty = true;
    };

    static constexpr double kMinScale = 0.02;
    static constexpr double kMaxScale = 8.0;

    // When every item is turned by the same angle (within 1e-5 rad), the
    // tightest box in that angle; otherwise the union of the items'
    // axis-aligned boxes, unturned. Empty groups do not count; with no item
    // left the box is (0, 0, 0, 0), rotation 0, empty.
    static CommonBox BoundingBox(QList<Item*> items);

    explicit SceneEditor(QObject* parent = nullptr);
    // Applies a running crop, so the undo batch it holds is closed.
    ~SceneEditor() override;

    Scene* scene() const;
    void setScene(Scene* scene);

    QList<Item*> selectedItems() const { return m_selectedItems; }
    QList<Item*> selectedUnlockedItems() const { return m_selectedUnlockedItems; }
    Item* selectedUnlockedItem() const;
    Item* hoveredItem() const;
    QRectF boundingBox() const { return m_boundingBox; }
    double boundingBoxRotation() const { return m_boundingBoxRotation; }
    bool selectionUniformlyRotated() const { return m_selectionUniformlyRotated; }
    QRectF potentialBoundingBox() const { return m_potentialBoundingBox; }
    double potentialBoundingBoxRotation() const { return m_potentialBoundingBoxRotation; }
    bool isSelectionResizable() const { return m_isSelectionResizable; }

    bool selectionDragActive() const { return m_selectionDragActive; }
    void setSelectionDragActive(bool active);

    double scale() const { return m_scale; }
    double minScale() const { return kMinScale; }
    double maxScale() const { return kMaxScale; }
    // Ignores a change of at most 2^-12; clamps to [minScale, maxScale].
    Q_INVOKABLE void setScale(double scale);

    // Whether the canvas point, turned back about the box's centre by the
    // box rotation, lies inside the selection's box.
    Q_INVOKABLE bool boundingBoxContains(QPointF point) const;

    CropMode cropMode() const { return m_cropMode; }
    void setCropMode(CropMode mode);
    SceneObject* croppingTarget() const;
    // Starts a crop session on `target` unless one runs or the target is
    // locked, not croppable or not the only selected unlocked layer.
    Q_INVOKABLE void enterCroppingMode(Orvo::SceneObject* target, Orvo::SceneEditor::CropMode mode);
    // Keeps the crop: the layer stays clipped and the session becomes one
    // undo step "Crop".
    Q_INVOKABLE void applyCrop();
    // Drops the crop: the layer returns to its state before the session.
    Q_INVOKABLE void cancelCrop();

    // Selects the unlocked, visible top-level layers whose turned rectangle
    // meets `selectionRect` (canvas units), merged with `originalSelection`
    // (an item selection of the scene's layers, or null): toggled with the
    // Shift bit in `modifiers`, united otherwise.
    Q_INVOKABLE void updateSelectionBox(
        QRectF selectionRect, int modifiers, const QVariant& originalSelection);

signals:
    void sceneChanged();
    void selectedItemsChanged();
    void selectedUnlockedItemsChanged();
    void selectedUnlockedItemChanged();
    void hoveredItemChanged();
    void boundingBoxChanged();
    void boundingBoxRotationChanged();
    void selectionUniformlyRotatedChanged();
    void potentialBoundingBoxChanged();
    void potentialBoundingBoxRotationChanged();
    void isSelectionResizableChanged();
    void selectionDragActiveChanged();
    void scaleChanged();
    void cropModeChanged();
    void croppingTargetChanged();

private:
    void subscribe();
    void refreshSelection();
    void refreshHover();
    void refreshBoxes();
    bool passesCropEntry(const SceneObject* target) const;
    void onCropTargetStateChanged();
    void endCropSession(bool keep);

    QPointer<Scene> m_scene;
    QList<Item*> m_selectedItems;
    QList<Item*> m_selectedUnlockedItems;
    QPointer<Item> m_hoveredItem;
    QRectF m_boundingBox;
    double m_boundingBoxRotation = 0;
    bool m_selectionUniformlyRotated = true;
    QRectF m_potentialBoundingBox;
    double m_potentialBoundingBoxRotation = 0;
    bool m_isSelectionResizable = false;
    bool m_selectionDragActive = false;
    double m_scale = 1.0;
    CropMode m_cropMode = CropMode::None;
    QPointer<SceneObject> m_croppingTarget;
    bool m_cropBatchOpen = false;
    // The undo system holding the crop's batch; it may go before the editor.
    QPointer<UndoSystem> m_cropUndoSystem;

    std::vector<QMetaObject::Connection> m_sceneWatches;
    std::vector<QMetaObject::Connection> m_itemWatches;
    std::vector<QMetaObject::Connection> m_hoverWatches;
    std::vector<QMetaObject::Connection> m_cropWatches;
};

} // namespace Orvo
