// Copyright Orvo Studio authors.
#include "Model/Item.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtQml/QJSEngine>
#include <QtQuick/QQuickItem>

#include "Core/DestroySoonHelper.h"
#include "Model/EffectsModel.h"
#include "Model/ProxyQQuickItem.h"
#include "Model/ScopedPropertyUpdateGroup.h"
#include "Model/SessionServices.h"
#include "base/check.h"
#include "base/functional/bind.h"
#include "oqk/qt/geometry.h"

namespace Orvo {

namespace {

// The keys of the stored form an Item reads or writes itself.
constexpr std::string_view kItemKeys[] = {
    "implicitWidth",
    "implicitHeight",
    "width",
    "height",
    "x",
    "y",
    "opacity",
    "rotation",
    "visible",
    "isLocked",
    "keepAspectRatio",
    "offsetX",
    "offsetY",
    "fitmentMode",
    "blendMode",
    "scaleX",
    "scaleY",
    "radii",
    "clip",
    "effects",
    "childItems",
};

bool FuzzyEqual(double a, double b) { return a == b || qFuzzyCompare(a, b); }

bool IsBlendMode(int value)
{
    return value >= static_cast<int>(Item::BlendMode::Normal)
        && value <= static_cast<int>(Item::BlendMode::Luminosity);
}

// A finite, non-negative natural size; anything else becomes 0 with a
// warning (content may report garbage, never the process's end).
double ValidatedImplicit(double value, const char* warning)
{
    if (std::isfinite(value) && value >= 0)
        return value == 0 ? 0 : value;
    qWarning() << warning;
    return 0;
}

constexpr char kInvalidImplicitWidth[]
    = "Invalid implicit width, value must be a positive real number or zero. Zero will be used "
      "instead.";
constexpr char kInvalidImplicitHeight[]
    = "Invalid Implicit height, value must be a positive real number or zero. Zero will be used "
      "instead.";

SignalToRepeatingClosureMapper::Ptr MakeStateWatcher(base::RepeatingCallback<void()> onChanged)
{
    return SignalToRepeatingClosureMapper::Ptr(
        new SignalToRepeatingClosureMapper(std::move(onChanged)));
}

} // namespace

Item::ParentConnections::ParentConnections(
    QMetaObject::Connection visible, QMetaObject::Connection locked)
    : visibleConnection(std::move(visible))
    , lockedConnection(std::move(locked))
{
}

Item::ParentConnections::ParentConnections(ParentConnections&& other) noexcept
    : visibleConnection(std::exchange(other.visibleConnection, {}))
    , lockedConnection(std::exchange(other.lockedConnection, {}))
{
}

Item::ParentConnections& Item::ParentConnections::operator=(ParentConnections&& other) noexcept
{
    if (this != &other) {
        QObject::disconnect(visibleConnection);
        QObject::disconnect(lockedConnection);
        visibleConnection = std::exchange(other.visibleConnection, {});
        lockedConnection = std::exchange(other.lockedConnection, {});
    }
    return *this;
}

Item::ParentConnections::~ParentConnections()
{
    QObject::disconnect(visibleConnection);
    QObject::disconnect(lockedConnection);
}

Item::Item(base::RepeatingCallback<void()> onChanged, RestoreContextProvider* provider,
    base::UnguessableToken id, QObject* parent)
    : Object(MakeStateWatcher(std::move(onChanged)), provider, id, parent)
{
    initialize();
}

Item::Item(QObject* parent)
    : Item(base::UnguessableToken(), parent)
{
}

Item::Item(base::UnguessableToken id, QObject* parent)
    : Object(id, parent)
{
    initialize();
}

void Item::initialize()
{
    m_proxyItem = std::make_unique<ProxyQQuickItem>(this);
    m_effects = std::make_unique<EffectsModel>();
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(m_effects.get(), QJSEngine::CppOwnership);

    SignalToRepeatingClosureMapper* watcher = stateWatcher();
    const auto notify = &SignalToRepeatingClosureMapper::notify;
    for (auto signal : { &Item::xChanged, &Item::yChanged, &Item::widthChanged,
             &Item::heightChanged, &Item::rotationChanged, &Item::visibleChanged,
             &Item::opacityChanged, &Item::clipChanged, &Item::isLockedChanged,
             &Item::keepAspectRatioChanged, &Item::implicitSizeChangePolicyChanged,
             &Item::fitmentModeChanged, &Item::blendModeChanged, &Item::offsetXChanged,
             &Item::offsetYChanged, &Item::radiiChanged }) {
        connect(this, signal, watcher, notify);
    }

    QQuickItem* proxy = m_proxyItem.get();
    connect(proxy, &QQuickItem::xChanged, this, &Item::xChanged);
    connect(proxy, &QQuickItem::yChanged, this, &Item::yChanged);
    connect(proxy, &QQuickItem::implicitWidthChanged, this, &Item::implicitWidthChanged);
    connect(proxy, &QQuickItem::implicitHeightChanged, this, &Item::implicitHeightChanged);
    connect(proxy, &QQuickItem::widthChanged, this, &Item::widthChanged);
    connect(proxy, &QQuickItem::heightChanged, this, &Item::heightChanged);
    connect(proxy, &QQuickItem::opacityChanged, this, &Item::opacityChanged);
    connect(proxy, &QQuickItem::rotationChanged, this, &Item::rotationChanged);
    connect(proxy, &QQuickItem::visibleChanged, this, &Item::visibleChanged);
    connect(proxy, &QQuickItem::clipChanged, this, &Item::clipChanged);
    proxy->setClip(true);

    connect(proxy, &QQuickItem::rotationChanged, this, &Item::updateBoundingBox);
    connect(this, &Item::visibleChanged, this, &Item::updateEffectiveVisible);
    connect(this, &Item::isLockedChanged, this, &Item::updateEffectiveLocked);

    connect(m_effects.get(), &EffectsModel::effectAtIndexBecameDirty, watcher, notify);
    connect(m_effects.get(), &EffectsModel::modelDirtied, watcher, notify);

    updateBoundingBox();
    updateEffectiveVisible();
    updateEffectiveLocked();
}

Item::~Item()
{
    m_effects.reset();
    m_parentConnections.reset();
    destroyChildrenSilently();
    m_parent.reset();
    m_proxyItem.reset();
}

// Geometry ----------------------------------------------------------------

double Item::x() const { return m_proxyItem->x(); }
void Item::setX(double x) { m_proxyItem->setX(x); }
double Item::y() const { return m_proxyItem->y(); }
void Item::setY(double y) { m_proxyItem->setY(y); }
QPointF Item::position() const { return m_proxyItem->position(); }
void Item::setPosition(const QPointF& position) { m_proxyItem->setPosition(position); }
double Item::width() const { return m_proxyItem->width(); }
void Item::setWidth(double width) { m_proxyItem->setWidth(width); }
double Item::height() const { return m_proxyItem->height(); }
void Item::setHeight(double height) { m_proxyItem->setHeight(height); }
QSizeF Item::size() const { return m_proxyItem->size(); }
void Item::setSize(const QSizeF& size) { m_proxyItem->setSize(size); }
double Item::opacity() const { return m_proxyItem->opacity(); }
void Item::setOpacity(double opacity) { m_proxyItem->setOpacity(opacity); }
double Item::rotation() const { return m_proxyItem->rotation(); }
void Item::setRotation(double rotation) { m_proxyItem->setRotation(rotation); }
bool Item::isVisible() const { return m_proxyItem->isVisible(); }
void Item::setVisible(bool visible) { m_proxyItem->setVisible(visible); }
bool Item::clip() const { return m_proxyItem->clip(); }
void Item::setClip(bool clip) { m_proxyItem->setClip(clip); }
QBindable<qreal> Item::bindableX() { return m_proxyItem->bindableX(); }
QBindable<qreal> Item::bindableY() { return m_proxyItem->bindableY(); }
QBindable<qreal> Item::bindableWidth() { return m_proxyItem->bindableWidth(); }
QBindable<qreal> Item::bindableHeight() { return m_proxyItem->bindableHeight(); }
bool Item::widthValid() const { return m_proxyItem->widthValid(); }
bool Item::heightValid() const { return m_proxyItem->heightValid(); }
double Item::implicitWidth() const { return m_proxyItem->implicitWidth(); }
double Item::implicitHeight() const { return m_proxyItem->implicitHeight(); }

// Implicit size -----------------------------------------------------------

void Item::setImplicitWidth(double width) { implicitSizeChange(Dimension::kWidth, width); }

void Item::setImplicitHeight(double height) { implicitSizeChange(Dimension::kHeight, height); }

void Item::setImplicitSize(double width, double height)
{
    ScopedPropertyUpdateGroup group;
    implicitSizeChange(Dimension::kWidth, width);
    implicitSizeChange(Dimension::kHeight, height);
}

void Item::initializeImplicitSize(double width, double height)
{
    width = ValidatedImplicit(width, kInvalidImplicitWidth);
    height = ValidatedImplicit(height, kInvalidImplicitHeight);
    const bool hadImplicitSize = hasImplicitSize();
    {
        ScopedPropertyUpdateGroup group;
        m_proxyItem->setImplicitWidth(width);
        m_proxyItem->setImplicitHeight(height);
    }
    if (hadImplicitSize != hasImplicitSize())
        emit hasImplicitSizeChanged();
}

void Item::implicitSizeChange(Dimension dimension, double value)
{
    const bool isWidth = dimension == Dimension::kWidth;
    value = ValidatedImplicit(value, isWidth ? kInvalidImplicitWidth : kInvalidImplicitHeight);

    const double implicit = isWidth ? implicitWidth() : implicitHeight();
    const double length = isWidth ? width() : height();
    const double offset = isWidth ? m_offsetX : m_offsetY;
    const double effectiveScale = implicit > 0 ? (isWidth ? m_scaleX : m_scaleY) : 1.0;
    const double expected = implicit > 0 ? implicit * effectiveScale : length;
    const bool hadImplicitSize = hasImplicitSize();
    // A box the user cropped or resized keeps its size.
    const bool untouched = offset == 0 && (implicit <= 0 || qFuzzyCompare(expected, length));

    if (isWidth)
        m_proxyItem->setImplicitWidth(value);
    else
        m_proxyItem->setImplicitHeight(value);

    if (value > 0 && !restoring() && m_implicitSizeChangePolicy != ImplicitSizeChangePolicy::None) {
        const bool valid = isWidth ? widthValid() : heightValid();
        auto setLength = [&](double newLength) {
            if (isWidth)
                setWidth(newLength);
            else
                setHeight(newLength);
        };
        if (!valid)
            setLength(value);
        switch (m_implicitSizeChangePolicy) {
        case ImplicitSizeChangePolicy::ScaleToFit:
            storeScale(dimension, expected / value);
            break;
        case ImplicitSizeChangePolicy::ResizeToFit:
            if (untouched) {
                double& scale = isWidth ? m_scaleX : m_scaleY;
                if (implicit == 0)
                    scale = 1.0;
                setLength(value * scale);
            }
            break;
        case ImplicitSizeChangePolicy::None:
        case ImplicitSizeChangePolicy::PreserveSizeAndScale:
            break;
        }
    }

    if ((implicit > 0) != (value > 0)) {
        const double storedScale = isWidth ? m_scaleX : m_scaleY;
        if (isWidth)
            emit hasImplicitWidthChanged();
        else
            emit hasImplicitHeightChanged();
        if (storedScale != 1.0) {
            if (isWidth)
                emit scaleXChanged();
            else
                emit scaleYChanged();
        }
    }
    if (hadImplicitSize != hasImplicitSize())
        emit hasImplicitSizeChanged();
}

// Own values --------------------------------------------------------------

double Item::scaleX() const { return hasImplicitWidth() ? m_scaleX : 1.0; }

double Item::scaleY() const { return hasImplicitHeight() ? m_scaleY : 1.0; }

void Item::setScaleX(double scale) { storeScale(Dimension::kWidth, scale); }

void Item::setScaleY(double scale) { storeScale(Dimension::kHeight, scale); }

void Item::storeScale(Dimension dimension, double scale)
{
    const bool isWidth = dimension == Dimension::kWidth;
    double& stored = isWidth ? m_scaleX : m_scaleY;
    // NaN never equals, so it is stored; the views treat it as no content.
    if (stored == scale)
        return;
    stored = scale;
    notifyStateWatcher();
    if (isWidth && hasImplicitWidth())
        emit scaleXChanged();
    else if (!isWidth && hasImplicitHeight())
        emit scaleYChanged();
}

void Item::setOffsetX(double offset)
{
    if (FuzzyEqual(m_offsetX, offset))
        return;
    m_offsetX = offset;
    emit offsetXChanged();
}

void Item::setOffsetY(double offset)
{
    if (FuzzyEqual(m_offsetY, offset))
        return;
    m_offsetY = offset;
    emit offsetYChanged();
}

void Item::setFitmentMode(FitmentMode mode)
{
    if (m_fitmentMode == mode)
        return;
    if (mode == FitmentMode::Stretch) {
        // The content keeps the size and flip it was shown with, now as a
        // free scale.
        const QPointF shown = croppedScale();
        storeScale(Dimension::kWidth, shown.x());
        storeScale(Dimension::kHeight, shown.y());
        if (m_offsetX != 0) {
            m_offsetX = 0;
            emit offsetXChanged();
        }
        if (m_offsetY != 0) {
            m_offsetY = 0;
            emit offsetYChanged();
        }
    }
    m_fitmentMode = mode;
    emit fitmentModeChanged();
}

void Item::setBlendMode(BlendMode mode)
{
    if (m_blendMode == mode)
        return;
    m_blendMode = mode;
    emit blendModeChanged();
}

void Item::setImplicitSizeChangePolicy(ImplicitSizeChangePolicy policy)
{
    if (m_implicitSizeChangePolicy == policy)
        return;
    m_implicitSizeChangePolicy = policy;
    emit implicitSizeChangePolicyChanged();
}

void Item::setKeepAspectRatio(bool keep)
{
    if (m_keepAspectRatio == keep)
        return;
    m_keepAspectRatio = keep;
    emit keepAspectRatioChanged();
}

void Item::setLocked(bool locked)
{
    if (m_locked == locked)
        return;
    m_locked = locked;
    emit isLockedChanged();
}

void Item::setRadii(const CornerRadii& radii)
{
    if (m_radii.isApproxEqual(radii, 0.001))
        return;
    m_radii = radii;
    emit radiiChanged();
}

QPointF Item::croppedScale() const
{
    if (!hasImplicitSize() || m_fitmentMode == FitmentMode::Stretch)
        return { scaleX(), scaleY() };
    const double boxWidth = std::max(width(), 1.0);
    const double boxHeight = std::max(height(), 1.0);
    const double sx = boxWidth / implicitWidth();
    const double sy = boxHeight / implicitHeight();
    double s = sx;
    if (sx != sy)
        s = m_fitmentMode == FitmentMode::Fit ? std::min(sx, sy) : std::max(sx, sy);
    return { m_scaleX < 0 ? -s : s, m_scaleY < 0 ? -s : s };
}

QPointF Item::croppedOffset() const
{
    if (m_fitmentMode == FitmentMode::Stretch)
        return { m_offsetX, m_offsetY };
    return { 0, 0 };
}

// Effective state and bounding box -------------------------------------------

void Item::updateEffectiveVisible()
{
    Item* parent = m_parent.get();
    const bool visible = isVisible() && (!parent || parent->isEffectivelyVisible());
    if (visible == m_effectivelyVisible)
        return;
    m_effectivelyVisible = visible;
    emit isEffectivelyVisibleChanged();
}

void Item::updateEffectiveLocked()
{
    Item* parent = m_parent.get();
    const bool locked = m_locked || (parent && parent->isEffectivelyLocked());
    if (locked == m_effectivelyLocked)
        return;
    m_effectivelyLocked = locked;
    emit isEffectivelyLockedChanged();
}

void Item::updateBoundingBox()
{
    if (!m_proxyItem)
        return;
    const QRectF box = oqk::getBoundingRectAfterApplyingRotation(
        QRectF(x(), y(), width(), height()), rotation());
    if (box == m_boundingBox)
        return;
    m_boundingBox = box;
    emit boundingBoxChanged();
}

// Mapping -----------------------------------------------------------------

bool Item::contains(const QPointF& point) const { return m_proxyItem->contains(point); }

QPointF Item::mapToItem(Item* item, const QPointF& point) const
{
    if (!item)
        return mapToGlobal(point);
    return m_proxyItem->mapToItem(item->m_proxyItem.get(), point);
}

QPointF Item::mapToGlobal(double x, double y) const { return mapToGlobal(QPointF(x, y)); }

QPointF Item::mapToGlobal(const QPointF& point) const { return m_proxyItem->mapToScene(point); }

// Child tree --------------------------------------------------------------

Item* Item::childAt(int index) const
{
    return index >= 0 && index < childCount() ? m_children[index].get() : nullptr;
}

int Item::indexOfChild(const Item* child) const
{
    for (int i = 0; i < childCount(); ++i) {
        if (m_children[i].get() == child)
            return i;
    }
    return -1;
}

QList<Item*> Item::allChildItems() const
{
    QList<Item*> all;
    for (const scoped_object_ptr<Item>& child : m_children) {
        all.append(child.get());
        all.append(child->allChildItems());
    }
    return all;
}

QList<Item*> Item::ancestors() const
{
    QList<Item*> chain;
    for (Item* ancestor = m_parent.get(); ancestor; ancestor = ancestor->m_parent.get())
        chain.append(ancestor);
    return chain;
}

int Item::maxChildDepth() const
{
    int deepest = 0;
    for (const scoped_object_ptr<Item>& child : m_children)
        deepest = std::max(deepest, 1 + child->maxChildDepth());
    return deepest;
}

bool Item::isDescendantOf(const Item* other) const
{
    if (!other)
        return false;
    for (Item* ancestor = m_parent.get(); ancestor; ancestor = ancestor->m_parent.get()) {
        if (ancestor == other)
            return true;
    }
    return false;
}

void Item::setParentItem(oqk::weak_qptr<Item> parent)
{
    if (parent.raw() == m_parent.raw() && parent.is_valid() == m_parent.is_valid())
        return;
    m_parentConnections.reset();
    m_parent = std::move(parent);
    if (Item* valid = m_parent.get()) {
        m_parentConnections.emplace(
            connect(valid, &Item::isEffectivelyVisibleChanged, this, &Item::updateEffectiveVisible),
            connect(valid, &Item::isEffectivelyLockedChanged, this, &Item::updateEffectiveLocked));
    }
    updateEffectiveVisible();
    updateEffectiveLocked();
    emit parentItemChanged();
}

void Item::insertChildren(int index, std::vector<scoped_object_ptr<Item>> items)
{
    if (items.empty())
        return;
    for (const scoped_object_ptr<Item>& item : items) {
        CHECK(item) << "Attempted to insert null child Item.";
        CHECK(item.get() != this) << "Attempted to insert Item as a child of itself.";
        CHECK(!isDescendantOf(item.get())) << "Attempted to insert ancestor Item as a child.";
    }
    if (index < 0 || index > childCount())
        index = childCount();
    const int last = index + static_cast<int>(items.size()) - 1;
    emit childrenAboutToBeInserted(this, index, last);
    for (scoped_object_ptr<Item>& item : items)
        item->setParentItem(this);
    m_children.insert(m_children.begin() + index, std::make_move_iterator(items.begin()),
        std::make_move_iterator(items.end()));
    emit childrenInserted(this, index, last);
    notifyChildItemsChanged();
    emit childCountChanged();
}

void Item::insertChild(int index, scoped_object_ptr<Item> item)
{
    std::vector<scoped_object_ptr<Item>> items;
    items.push_back(std::move(item));
    insertChildren(index, std::move(items));
}

void Item::appendChildren(std::vector<scoped_object_ptr<Item>> items)
{
    insertChildren(childCount(), std::move(items));
}

void Item::appendChild(scoped_object_ptr<Item> item) { insertChild(childCount(), std::move(item)); }

std::vector<scoped_object_ptr<Item>> Item::takeChildren(int index, int count)
{
    std::vector<scoped_object_ptr<Item>> taken;
    if (count <= 0 || index < 0 || index >= childCount())
        return taken;
    const int n = std::min(count, childCount() - index);
    emit childrenAboutToBeRemoved(this, index, index + n - 1);
    auto first = m_children.begin() + index;
    for (auto it = first; it != first + n; ++it) {
        (*it)->setParentItem(nullptr);
        taken.push_back(std::move(*it));
    }
    m_children.erase(first, first + n);
    emit childrenRemoved(this, index, index + n - 1);
    notifyChildItemsChanged();
    emit childCountChanged();
    return taken;
}

scoped_object_ptr<Item> Item::takeChild(int index)
{
    std::vector<scoped_object_ptr<Item>> taken = takeChildren(index, 1);
    return taken.empty() ? nullptr : std::move(taken.front());
}

scoped_object_ptr<Item> Item::takeChild(Item* child)
{
    const int index = indexOfChild(child);
    return index < 0 ? nullptr : takeChild(index);
}

bool Item::moveChildren(int sourceFirst, int count, Item* destParent, int destRow)
{
    if (sourceFirst < 0 || count <= 0 || !destParent || sourceFirst >= childCount())
        return false;
    const int n = std::min(count, childCount() - sourceFirst);
    if (destRow < 0 || destRow > destParent->childCount())
        destRow = destParent->childCount();
    for (int i = sourceFirst; i < sourceFirst + n; ++i) {
        Item* moved = m_children[i].get();
        if (moved == destParent || destParent->isDescendantOf(moved))
            return false;
    }
    const int sourceLast = sourceFirst + n - 1;

    if (destParent != this) {
        emit childrenAboutToBeMoved(this, sourceFirst, sourceLast, destParent, destRow);
        auto first = m_children.begin() + sourceFirst;
        std::vector<scoped_object_ptr<Item>> moving(
            std::make_move_iterator(first), std::make_move_iterator(first + n));
        m_children.erase(first, first + n);
        for (scoped_object_ptr<Item>& item : moving)
            item->setParentItem(destParent);
        destParent->m_children.insert(destParent->m_children.begin() + destRow,
            std::make_move_iterator(moving.begin()), std::make_move_iterator(moving.end()));
        emit childrenMoved(this, sourceFirst, sourceLast, destParent, destRow);
        notifyChildItemsChanged();
        destParent->notifyChildItemsChanged();
        emit childCountChanged();
        emit destParent->childCountChanged();
        return true;
    }

    if (destRow >= sourceFirst && destRow <= sourceFirst + n)
        return true;
    emit childrenAboutToBeMoved(this, sourceFirst, sourceLast, this, destRow);
    auto first = m_children.begin() + sourceFirst;
    std::vector<scoped_object_ptr<Item>> moving(
        std::make_move_iterator(first), std::make_move_iterator(first + n));
    m_children.erase(first, first + n);
    const int insertAt = destRow > sourceFirst ? destRow - n : destRow;
    m_children.insert(m_children.begin() + insertAt, std::make_move_iterator(moving.begin()),
        std::make_move_iterator(moving.end()));
    emit childrenMoved(this, sourceFirst, sourceLast, this, destRow);
    notifyChildItemsChanged();
    return true;
}

bool Item::moveChild(int source, Item* destParent, int destRow)
{
    return moveChildren(source, 1, destParent, destRow);
}

void Item::clearChildren()
{
    if (m_children.empty())
        return;
    const int last = childCount() - 1;
    emit childrenAboutToBeRemoved(this, 0, last);
    for (scoped_object_ptr<Item>& child : m_children)
        child->setParentItem(nullptr);
    destroyChildrenSilently();
    emit childrenRemoved(this, 0, last);
    notifyChildItemsChanged();
    emit childCountChanged();
}

void Item::destroyChildrenSilently()
{
    // Last first, as a tree model would remove them.
    while (!m_children.empty())
        m_children.pop_back();
}

QList<oqk::weak_qptr<Item>> Item::guardedChildren() const
{
    QList<oqk::weak_qptr<Item>> children;
    for (const scoped_object_ptr<Item>& child : m_children)
        children.append(child.get());
    return children;
}

void Item::notifyChildItemsChanged() { onChildItemsChanged(guardedChildren()); }

void Item::onChildItemsChanged(const QList<oqk::weak_qptr<Item>>&) { }

void Item::onDetachIdRequired()
{
    destroyChildrenSilently();
    m_effects->clear();
    Object::onDetachIdRequired();
}

// Stored form -------------------------------------------------------------

bool Item::storesChild(const Item&) const { return true; }

scoped_object_ptr<Item> Item::createChildFromDict(scoped_refptr<streamcore::RestoreContext> context,
    const base::Value::Dict& dict, streamcore::Error&)
{
    // A child of a plain item is a plain item; it asks for saves through
    // this item's state watcher.
    QPointer<Item> self(this);
    auto child = scoped_object_ptr<Item>(new Item(base::BindRepeating([self] {
        if (self)
            self->requestStore();
    }),
        restoreContextProvider(), base::UnguessableToken(), nullptr));
    child->restoreFrom(std::move(context), dict);
    return child;
}

void Item::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    Object::storeToImpl(dict, withId);
    dict.Set("implicitWidth", implicitWidth());
    dict.Set("implicitHeight", implicitHeight());
    dict.Set("width", width());
    dict.Set("height", height());
    dict.Set("x", x());
    dict.Set("y", y());
    dict.Set("opacity", opacity());
    dict.Set("rotation", rotation());
    dict.Set("visible", isVisible());
    dict.Set("isLocked", m_locked);
    dict.Set("keepAspectRatio", m_keepAspectRatio);
    dict.Set("offsetX", m_offsetX);
    dict.Set("offsetY", m_offsetY);
    dict.Set("fitmentMode", static_cast<int>(m_fitmentMode));
    dict.Set("blendMode", static_cast<int>(m_blendMode));
    dict.Set("scaleX", m_scaleX);
    dict.Set("scaleY", m_scaleY);
    dict.Set("radii", CornerRadii::ToDict(m_radii));
    dict.Set("clip", clip());
    base::Value::List effects;
    m_effects->storeTo(effects, withId);
    dict.Set("effects", std::move(effects));
    base::Value::List children;
    for (const scoped_object_ptr<Item>& child : m_children) {
        if (!storesChild(*child))
            continue;
        base::Value::Dict childDict;
        child->storeTo(childDict, withId);
        children.Append(std::move(childDict));
    }
    dict.Set("childItems", std::move(children));
}

void Item::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    Object::restoreFromImpl(context, dict);
    for (std::string_view key : kItemKeys)
        keptStoredKeys().Remove(key);

    if (std::optional<double> value = dict.FindDouble("width"))
        setWidth(*value);
    if (std::optional<double> value = dict.FindDouble("height"))
        setHeight(*value);
    if (std::optional<double> value = dict.FindDouble("x"))
        setX(*value);
    if (std::optional<double> value = dict.FindDouble("y"))
        setY(*value);
    if (std::optional<double> value = dict.FindDouble("rotation"))
        setRotation(*value);
    if (std::optional<double> value = dict.FindDouble("opacity"))
        setOpacity(*value);
    if (std::optional<bool> value = dict.FindBool("visible"))
        setVisible(*value);
    if (std::optional<bool> value = dict.FindBool("isLocked"))
        setLocked(*value);
    if (std::optional<bool> value = dict.FindBool("keepAspectRatio"))
        setKeepAspectRatio(*value);

    // An unknown mode from a newer build is kept as stored; it draws like
    // Fill.
    const std::optional<int> fitment = dict.FindInt("fitmentMode");
    setFitmentMode(fitment ? static_cast<FitmentMode>(*fitment) : FitmentMode::Stretch);
    const std::optional<int> blend = dict.FindInt("blendMode");
    setBlendMode(blend && IsBlendMode(*blend) ? static_cast<BlendMode>(*blend) : BlendMode::Normal);

    if (std::optional<double> value = dict.FindDouble("offsetX"))
        setOffsetX(*value);
    if (std::optional<double> value = dict.FindDouble("offsetY"))
        setOffsetY(*value);
    if (std::optional<double> value = dict.FindDouble("scaleX"))
        setScaleX(*value);
    if (std::optional<double> value = dict.FindDouble("scaleY"))
        setScaleY(*value);
    if (const base::Value::Dict* radii = dict.FindDict("radii"))
        setRadii(CornerRadii::FromDict(*radii));
    if (const base::Value::List* effects = dict.FindList("effects"))
        m_effects->restoreFrom(*effects);

    clearChildren();
    const base::Value::List* stored = dict.FindList("childItems");
    if (!stored)
        return;
    ErrorHandler errors(context,
        QStringLiteral("%1 %2")
            .arg(QString::fromLatin1(metaObject()->className()), name())
            .toStdString());
    std::vector<scoped_object_ptr<Item>> created;
    for (const base::Value& entry : *stored) {
        if (!entry.is_dict())
            continue;
        streamcore::Error error;
        if (scoped_object_ptr<Item> child = createChildFromDict(context, entry.GetDict(), error))
            created.push_back(std::move(child));
        else
            errors.logError(std::move(error));
    }
    if (!created.empty())
        insertChildren(0, std::move(created));
}

} // namespace Orvo
