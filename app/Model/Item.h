// Copyright Orvo Studio authors.
#pragma once

// The persisted model object of everything that has a place on a canvas
// (scenes, layers, groups): canvas geometry, content fitting and crop, flips,
// blend mode, corner radii, effects and an owned, ordered tree of child
// items. An item is a model, not a visual: the views that draw it read its
// geometry and listen to its signals.
//
// Geometry lives in an inner Qt Quick item (ProxyQQuickItem) so that Qt's
// bindings and change listeners serve it; the item re-emits its changes.
// Every change of a stored value asks the state watcher for a save; changes
// of the implicit size, the bounding box and the child tree do not.
//
// The child tree emits item-model style signals around every insertion,
// removal and move (inclusive ranges, destination rows counted before the
// move), so a tree model can forward them.
//
// Stored values are outside input: keys of the wrong type count as missing,
// an invalid implicit size is replaced by 0 with a warning, and unknown keys
// of a stored item are kept and written back with it. Inserting a null
// child, the item itself or one of its ancestors is a caller's bug and stops
// the process.
//
// Threading: GUI thread only.
// Ownership: owns its children (through scoped_object_ptr), its proxy item
// and its effects model; holds its parent by guarded pointer.

#include <optional>
#include <vector>

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QVariantMap>

#include "Core/ScopedObjectPtr.h"
#include "Model/CornerRadii.h"
#include "Model/Object.h"
#include "oqk/qt/weak_qptr.h"

class QQmlComponent;
class QQuickItem;

namespace Orvo {

class EffectsModel;
class ProxyQQuickItem;

class Item : public Object
{
    Q_OBJECT
    Q_PROPERTY(double x READ x WRITE setX NOTIFY xChanged)
    Q_PROPERTY(double y READ y WRITE setY NOTIFY yChanged)
    Q_PROPERTY(
        double implicitWidth READ implicitWidth WRITE setImplicitWidth NOTIFY implicitWidthChanged)
    Q_PROPERTY(double implicitHeight READ implicitHeight WRITE setImplicitHeight NOTIFY
            implicitHeightChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)
    Q_PROPERTY(double rotation READ rotation WRITE setRotation NOTIFY rotationChanged)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(
        bool isEffectivelyVisible READ isEffectivelyVisible NOTIFY isEffectivelyVisibleChanged)
    Q_PROPERTY(bool clip READ clip WRITE setClip NOTIFY clipChanged)
    Q_PROPERTY(Orvo::Item* parentItem READ parentItemPointer NOTIFY parentItemChanged)
    Q_PROPERTY(bool isLocked READ isLocked WRITE setLocked NOTIFY isLockedChanged)
    Q_PROPERTY(bool isEffectivelyLocked READ isEffectivelyLocked NOTIFY isEffectivelyLockedChanged)
    Q_PROPERTY(bool keepAspectRatio READ keepAspectRatio WRITE setKeepAspectRatio NOTIFY
            keepAspectRatioChanged)
    Q_PROPERTY(bool hasImplicitWidth READ hasImplicitWidth NOTIFY hasImplicitWidthChanged)
    Q_PROPERTY(bool hasImplicitHeight READ hasImplicitHeight NOTIFY hasImplicitHeightChanged)
    Q_PROPERTY(bool hasImplicitSize READ hasImplicitSize NOTIFY hasImplicitSizeChanged)
    Q_PROPERTY(
        Orvo::Item::ImplicitSizeChangePolicy implicitSizeChangePolicy READ implicitSizeChangePolicy
            WRITE setImplicitSizeChangePolicy NOTIFY implicitSizeChangePolicyChanged)
    Q_PROPERTY(Orvo::Item::FitmentMode fitmentMode READ fitmentMode WRITE setFitmentMode NOTIFY
            fitmentModeChanged)
    Q_PROPERTY(
        Orvo::Item::BlendMode blendMode READ blendMode WRITE setBlendMode NOTIFY blendModeChanged)
    Q_PROPERTY(double offsetX READ offsetX WRITE setOffsetX NOTIFY offsetXChanged)
    Q_PROPERTY(double offsetY READ offsetY WRITE setOffsetY NOTIFY offsetYChanged)
    Q_PROPERTY(double scaleX READ scaleX WRITE setScaleX NOTIFY scaleXChanged)
    Q_PROPERTY(double scaleY READ scaleY WRITE setScaleY NOTIFY scaleYChanged)
    Q_PROPERTY(Orvo::CornerRadii radii READ radii WRITE setRadii NOTIFY radiiChanged)
    Q_PROPERTY(Orvo::EffectsModel* effects READ effects CONSTANT)
    Q_PROPERTY(QRectF boundingBox READ boundingBox NOTIFY boundingBoxChanged)
    Q_PROPERTY(int childCount READ childCount NOTIFY childCountChanged)

public:
    // What a new natural size of the content does to the item's box.
    enum class ImplicitSizeChangePolicy : int32_t {
        None = 0,
        PreserveSizeAndScale = 1,
        ScaleToFit = 2,
        ResizeToFit = 3,
    };
    Q_ENUM(ImplicitSizeChangePolicy)
    // How the content fills the box; the stored scales and crop offsets
    // apply whole only in Stretch.
    enum class FitmentMode : int32_t { Fit = 0, Fill = 1, Stretch = 2 };
    Q_ENUM(FitmentMode)
    enum class BlendMode : int32_t {
        Normal = 0,
        Darken,
        Multiply,
        ColorBurn,
        Lighten,
        Screen,
        ColorDodge,
        Add,
        Overlay,
        SoftLight,
        HardLight,
        Difference,
        Exclusion,
        Hue,
        Saturation,
        Color,
        Luminosity,
    };
    Q_ENUM(BlendMode)

    Item(base::RepeatingCallback<void()> onChanged, RestoreContextProvider* provider,
        base::UnguessableToken id, QObject* parent);
    // An item of the current session (saves and undo passes go to it).
    explicit Item(QObject* parent = nullptr);
    Item(base::UnguessableToken id, QObject* parent);
    ~Item() override;

    // Geometry, held by the proxy item.
    double x() const;
    void setX(double x);
    double y() const;
    void setY(double y);
    QPointF position() const;
    void setPosition(const QPointF& position);
    double width() const;
    void setWidth(double width);
    double height() const;
    void setHeight(double height);
    QSizeF size() const;
    void setSize(const QSizeF& size);
    double opacity() const;
    void setOpacity(double opacity);
    double rotation() const;
    void setRotation(double rotation);
    bool isVisible() const;
    void setVisible(bool visible);
    bool clip() const;
    void setClip(bool clip);
    QBindable<qreal> bindableX();
    QBindable<qreal> bindableY();
    QBindable<qreal> bindableWidth();
    QBindable<qreal> bindableHeight();
    bool widthValid() const;
    bool heightValid() const;
    QPointF transformOriginPoint() const { return { width() / 2, height() / 2 }; }

    // The natural size of the content, reported by the layer kind. A change
    // applies the implicit size change policy (not while restoring).
    double implicitWidth() const;
    double implicitHeight() const;
    void setImplicitWidth(double width);
    void setImplicitHeight(double height);
    void setImplicitSize(double width, double height);
    // Sets both without applying any policy.
    void initializeImplicitSize(double width, double height);
    bool hasImplicitWidth() const { return implicitWidth() > 0; }
    bool hasImplicitHeight() const { return implicitHeight() > 0; }
    bool hasImplicitSize() const { return hasImplicitWidth() && hasImplicitHeight(); }

    // The stored scale when that implicit dimension is > 0, else 1.
    double scaleX() const;
    double scaleY() const;
    void setScaleX(double scale);
    void setScaleY(double scale);
    double offsetX() const { return m_offsetX; }
    double offsetY() const { return m_offsetY; }
    void setOffsetX(double offset);
    void setOffsetY(double offset);
    FitmentMode fitmentMode() const { return m_fitmentMode; }
    void setFitmentMode(FitmentMode mode);
    BlendMode blendMode() const { return m_blendMode; }
    void setBlendMode(BlendMode mode);
    ImplicitSizeChangePolicy implicitSizeChangePolicy() const { return m_implicitSizeChangePolicy; }
    void setImplicitSizeChangePolicy(ImplicitSizeChangePolicy policy);
    bool keepAspectRatio() const { return m_keepAspectRatio; }
    void setKeepAspectRatio(bool keep);
    bool isLocked() const { return m_locked; }
    void setLocked(bool locked);
    bool isEffectivelyVisible() const { return m_effectivelyVisible; }
    bool isEffectivelyLocked() const { return m_effectivelyLocked; }
    CornerRadii radii() const { return m_radii; }
    void setRadii(const CornerRadii& radii);
    QRectF boundingBox() const { return m_boundingBox; }
    EffectsModel* effects() const { return m_effects.get(); }

    // The scale and offset with which views draw the content.
    Q_INVOKABLE QPointF croppedScale() const;
    Q_INVOKABLE QPointF croppedOffset() const;

    // Mapping through the proxy item (position, size, rotation about the
    // centre).
    Q_INVOKABLE bool contains(const QPointF& point) const;
    Q_INVOKABLE QPointF mapToItem(Orvo::Item* item, const QPointF& point) const;
    Q_INVOKABLE QPointF mapToGlobal(double x, double y) const;
    Q_INVOKABLE QPointF mapToGlobal(const QPointF& point) const;

    // Editing operations, each one undoable step when a session exists.
    Q_INVOKABLE void flipHorizontally();
    Q_INVOKABLE void flipVertically();
    Q_INVOKABLE void resetTransform();
    Q_INVOKABLE void resetCrop();

    // View factories; an Item has no views (layers make theirs).
    Q_INVOKABLE virtual QQuickItem* createViewContainer(
        QQuickItem* parent, int depth, int remainingNestingLevels, bool forceInvisible);
    Q_INVOKABLE virtual QQuickItem* createViewportView(
        QQuickItem* parent, const QVariantMap& properties);
    Q_INVOKABLE virtual QQuickItem* createEditorView(QQuickItem* parent);
    Q_INVOKABLE QQuickItem* proxyQQuickItem() const;

    // Child tree.
    int childCount() const { return static_cast<int>(m_children.size()); }
    const std::vector<scoped_object_ptr<Item>>& childItems() const { return m_children; }
    Q_INVOKABLE Orvo::Item* childAt(int index) const;
    int indexOfChild(const Item* child) const;
    // Every descendant, each child followed by its own descendants.
    QList<Item*> allChildItems() const;
    // Parent, grandparent, ..., nearest first.
    QList<Item*> ancestors() const;
    int maxChildDepth() const;
    bool isDescendantOf(const Item* other) const;
    // An index outside 0..childCount appends.
    void insertChildren(int index, std::vector<scoped_object_ptr<Item>> items);
    void insertChild(int index, scoped_object_ptr<Item> item);
    void appendChildren(std::vector<scoped_object_ptr<Item>> items);
    void appendChild(scoped_object_ptr<Item> item);
    std::vector<scoped_object_ptr<Item>> takeChildren(int index, int count);
    scoped_object_ptr<Item> takeChild(int index);
    scoped_object_ptr<Item> takeChild(Item* child);
    // A destination row outside 0..destParent's count means its end.
    bool moveChildren(int sourceFirst, int count, Item* destParent, int destRow);
    bool moveChild(int source, Item* destParent, int destRow);
    void clearChildren();
    oqk::weak_qptr<Item> parentItem() const { return m_parent; }
    // Null when there is none or it was destroyed.
    Item* parentItemPointer() const { return m_parent.get(); }
    void SetParentItemForTesting(oqk::weak_qptr<Item> parent) { setParentItem(std::move(parent)); }

    // The QML view made from `component`, parented to `parent`; null (with
    // a warning) when the component fails or makes no visual item.
    static QQuickItem* createViewInternal(
        QQuickItem* parent, const QVariantMap& initialProperties, QQmlComponent& component);

signals:
    void xChanged();
    void yChanged();
    void implicitWidthChanged();
    void implicitHeightChanged();
    void widthChanged();
    void heightChanged();
    void opacityChanged();
    void rotationChanged();
    void visibleChanged();
    void isEffectivelyVisibleChanged();
    void clipChanged();
    void parentItemChanged();
    void hasImplicitWidthChanged();
    void hasImplicitHeightChanged();
    void hasImplicitSizeChanged();
    void implicitSizeChangePolicyChanged();
    void fitmentModeChanged();
    void blendModeChanged();
    void isLockedChanged();
    void isEffectivelyLockedChanged();
    void keepAspectRatioChanged();
    void boundingBoxChanged();
    void offsetXChanged();
    void offsetYChanged();
    void scaleXChanged();
    void scaleYChanged();
    void radiiChanged();
    void childCountChanged();
    void childrenAboutToBeInserted(Orvo::Item* parent, int first, int last);
    void childrenInserted(Orvo::Item* parent, int first, int last);
    void childrenAboutToBeRemoved(Orvo::Item* parent, int first, int last);
    void childrenRemoved(Orvo::Item* parent, int first, int last);
    void childrenAboutToBeMoved(Orvo::Item* sourceParent, int sourceFirst, int sourceLast,
        Orvo::Item* destParent, int destRow);
    void childrenMoved(Orvo::Item* sourceParent, int sourceFirst, int sourceLast,
        Orvo::Item* destParent, int destRow);

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;
    void onDetachIdRequired() override;
    // Runs after every change of the child list, with the new list.
    virtual void onChildItemsChanged(const QList<oqk::weak_qptr<Item>>& children);
    // Whether `child` is written into "childItems" (layers of a replay clip
    // are not).
    virtual bool storesChild(const Item& child) const;
    // Recreates one stored child; null when it cannot be made, with the
    // reason in `error`. Items have no kinds to make children from; layers
    // do.
    virtual scoped_object_ptr<Item> createChildFromDict(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict,
        streamcore::Error& error);

private slots:
    void updateEffectiveVisible();
    void updateEffectiveLocked();
    void updateBoundingBox();

private:
    friend class ProxyQQuickItem;

    enum class Dimension { kWidth, kHeight };

    // The two connections to the current parent; replacing or destroying
    // them disconnects.
    struct ParentConnections
    {
        ParentConnections() = default;
        ParentConnections(QMetaObject::Connection visible, QMetaObject::Connection locked);
        ParentConnections(ParentConnections&& other) noexcept;
        ParentConnections& operator=(ParentConnections&& other) noexcept;
        ~ParentConnections();

        QMetaObject::Connection visibleConnection;
        QMetaObject::Connection lockedConnection;
    };

    void initialize();
    void setParentItem(oqk::weak_qptr<Item> parent);
    void implicitSizeChange(Dimension dimension, double value);
    void storeScale(Dimension dimension, double scale);
    void notifyChildItemsChanged();
    void destroyChildrenSilently();
    QList<oqk::weak_qptr<Item>> guardedChildren() const;

    ImplicitSizeChangePolicy m_implicitSizeChangePolicy = ImplicitSizeChangePolicy::None;
    FitmentMode m_fitmentMode = FitmentMode::Fit;
    BlendMode m_blendMode = BlendMode::Normal;
    QRectF m_boundingBox;
    bool m_keepAspectRatio = true;
    bool m_locked = false;
    bool m_effectivelyVisible = true;
    bool m_effectivelyLocked = false;
    double m_offsetX = 0;
    double m_offsetY = 0;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    CornerRadii m_radii;
    std::unique_ptr<ProxyQQuickItem> m_proxyItem;
    oqk::weak_qptr<Item> m_parent;
    std::vector<scoped_object_ptr<Item>> m_children;
    std::optional<ParentConnections> m_parentConnections;
    std::unique_ptr<EffectsModel> m_effects;
};

} // namespace Orvo
