// Copyright Orvo Studio authors.
#include "Model/Item.h"

#include <cmath>
#include <limits>

#include <QtTest/QSignalSpy>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Core/ObjectID.h"
#include "Model/Effect.h"
#include "Model/EffectsModel.h"
#include "Model/ModelTestSupport.h"
#include "base/json/json_reader.h"
#include "oqk/qt/test/qt_message_recorder.h"

namespace Orvo {
namespace {

using FitmentMode = Item::FitmentMode;
using Policy = Item::ImplicitSizeChangePolicy;
using testing::ElementsAre;

base::Value::Dict Parse(std::string_view json)
{
    std::optional<base::Value> value = base::JSONReader::Read(json);
    CHECK(value && value->is_dict()) << json;
    return std::move(value->GetDict());
}

class ItemTest : public test::ModelTest
{
protected:
    ~ItemTest() override
    {
        for (Item* item : m_items)
            item->destroySoon();
    }

    // A parentless item destroyed with the fixture.
    Item* makeItem(const QString& name = QStringLiteral("Item"))
    {
        auto* item = new Item();
        item->setName(name);
        m_items.append(item);
        return item;
    }

    // An item to hand to a parent.
    static scoped_object_ptr<Item> makeChild(const QString& name)
    {
        scoped_object_ptr<Item> child(new Item());
        child->setName(name);
        return child;
    }

    static QStringList childNames(const Item* item)
    {
        QStringList names;
        for (const scoped_object_ptr<Item>& child : item->childItems())
            names.append(child->name());
        return names;
    }

    static Item* parentWithChildren(Item* parent, int count)
    {
        for (int i = 0; i < count; ++i)
            parent->appendChild(makeChild(QString::number(i)));
        return parent;
    }

    QList<Item*> m_items;
};

TEST_F(ItemTest, ANewItemHasTheInitialValues)
{
    Item* item = makeItem();
    EXPECT_EQ(item->position(), QPointF(0, 0));
    EXPECT_EQ(item->size(), QSizeF(0, 0));
    EXPECT_EQ(item->opacity(), 1.0);
    EXPECT_EQ(item->rotation(), 0.0);
    EXPECT_TRUE(item->isVisible());
    EXPECT_TRUE(item->clip());
    EXPECT_TRUE(item->keepAspectRatio());
    EXPECT_FALSE(item->isLocked());
    EXPECT_TRUE(item->isEffectivelyVisible());
    EXPECT_FALSE(item->isEffectivelyLocked());
    EXPECT_EQ(item->scaleX(), 1.0);
    EXPECT_EQ(item->scaleY(), 1.0);
    EXPECT_EQ(item->offsetX(), 0.0);
    EXPECT_EQ(item->offsetY(), 0.0);
    EXPECT_EQ(item->fitmentMode(), FitmentMode::Fit);
    EXPECT_EQ(item->blendMode(), Item::BlendMode::Normal);
    EXPECT_EQ(item->implicitSizeChangePolicy(), Policy::None);
    EXPECT_TRUE(item->radii().isZero());
    EXPECT_EQ(item->boundingBox(), QRectF());
    EXPECT_EQ(item->childCount(), 0);
    EXPECT_EQ(item->effects()->count(), 0);
}

TEST_F(ItemTest, InvalidImplicitSizesBecomeZeroWithAWarning)
{
    struct Case
    {
        bool width;
        double value;
        const char* warning;
    };
    const Case cases[] = {
        { true, -5, "Invalid implicit width" },
        { false, std::nan(""), "Invalid Implicit height" },
        { true, std::numeric_limits<double>::infinity(), "Invalid implicit width" },
    };
    for (const Case& c : cases) {
        Item* item = makeItem();
        oqk::test::QtMessageRecorder messages;
        if (c.width)
            item->setImplicitWidth(c.value);
        else
            item->setImplicitHeight(c.value);
        EXPECT_EQ(c.width ? item->implicitWidth() : item->implicitHeight(), 0.0);
        ASSERT_EQ(messages.messages().size(), 1) << c.warning;
        EXPECT_TRUE(messages.messages().front().text.contains(QLatin1String(c.warning)));
    }
}

TEST_F(ItemTest, ImplicitWidthChangesFollowThePolicy)
{
    struct Step
    {
        double implicitWidth;
        double width;
        double scaleX;
    };
    struct Case
    {
        const char* name;
        Policy policy;
        double width; // < 0: never set.
        double offsetX;
        double scaleX;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        { "scale to fit keeps the shown size", Policy::ScaleToFit, 1280, 0, 1,
            { { 1920, 1280, 1280.0 / 1920 }, { 3840, 1280, 1280.0 / 3840 } } },
        { "resize to fit follows the content", Policy::ResizeToFit, 100, 0, 1,
            { { 100, 100, 1 }, { 200, 200, 1 } } },
        { "resize to fit leaves a resized box", Policy::ResizeToFit, 100, 0, 1,
            { { 100, 100, 1 }, { -1, 150, 1 }, { 200, 150, 1 } } },
        { "resize to fit leaves a cropped box", Policy::ResizeToFit, 100, 5, 1,
            { { 100, 100, 1 }, { 200, 100, 1 } } },
        { "resize to fit resets the scale of new content", Policy::ResizeToFit, 100, 0, 2,
            { { 300, 300, 1 } } },
        { "an unset width takes the content's", Policy::PreserveSizeAndScale, -1, 0, 1,
            { { 640, 640, 1 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Item* item = makeItem();
        item->setImplicitSizeChangePolicy(c.policy);
        if (c.width >= 0)
            item->setWidth(c.width);
        item->setOffsetX(c.offsetX);
        item->setScaleX(c.scaleX);
        for (const Step& step : c.steps) {
            // A negative step stands for the user resizing the box.
            if (step.implicitWidth < 0)
                item->setWidth(step.width);
            else
                item->setImplicitWidth(step.implicitWidth);
            EXPECT_DOUBLE_EQ(item->width(), step.width);
            EXPECT_DOUBLE_EQ(item->scaleX(), step.scaleX);
        }
    }
}

TEST_F(ItemTest, ImplicitSizeChangesWhileRestoringApplyNoPolicy)
{
    Item* item = makeItem();
    item->setImplicitSizeChangePolicy(Policy::ScaleToFit);
    item->setAsyncRestore(true);
    item->restoreFrom(
        test::RecordingRestoreContext::Create(), Parse(R"({"width": 1280, "scaleX": 0.5})"));
    ASSERT_TRUE(item->restoring());
    item->setImplicitWidth(1920);
    EXPECT_EQ(item->width(), 1280);
    EXPECT_EQ(item->scaleX(), 0.5);
    item->restoreComplete();
}

TEST_F(ItemTest, LosingAndRegainingAnImplicitWidthAnnouncesTheReadableScale)
{
    Item* item = makeItem();
    item->initializeImplicitSize(100, 100);
    item->setScaleX(-1);
    QSignalSpy hasWidth(item, &Item::hasImplicitWidthChanged);
    QSignalSpy scale(item, &Item::scaleXChanged);
    item->setImplicitWidth(0);
    EXPECT_EQ(item->scaleX(), 1.0);
    item->setImplicitWidth(100);
    EXPECT_EQ(item->scaleX(), -1.0);
    EXPECT_EQ(hasWidth.count(), 2);
    EXPECT_EQ(scale.count(), 2);
}

TEST_F(ItemTest, InitializingTheImplicitSizeAnnouncesOnlyTheWholeSize)
{
    Item* item = makeItem();
    item->setImplicitSizeChangePolicy(Policy::ScaleToFit);
    item->setSize({ 100, 100 });
    QSignalSpy width(item, &Item::implicitWidthChanged);
    QSignalSpy height(item, &Item::implicitHeightChanged);
    QSignalSpy hasSize(item, &Item::hasImplicitSizeChanged);
    QSignalSpy hasWidth(item, &Item::hasImplicitWidthChanged);
    QSignalSpy hasHeight(item, &Item::hasImplicitHeightChanged);
    item->initializeImplicitSize(1920, 1080);
    EXPECT_EQ(width.count(), 1);
    EXPECT_EQ(height.count(), 1);
    EXPECT_EQ(hasSize.count(), 1);
    EXPECT_EQ(hasWidth.count(), 0);
    EXPECT_EQ(hasHeight.count(), 0);
    EXPECT_EQ(item->scaleX(), 1.0) << "no policy applies";
}

TEST_F(ItemTest, CroppedScaleFollowsTheFitmentMode)
{
    struct Case
    {
        FitmentMode mode;
        QSizeF box;
        double storedScaleX;
        QPointF scale;
    };
    const Case cases[] = {
        { FitmentMode::Fit, { 200, 100 }, 1, { 1, 1 } },
        { FitmentMode::Fill, { 200, 100 }, 1, { 2, 2 } },
        { FitmentMode::Fit, { 200, 100 }, -3, { -1, 1 } },
        { FitmentMode::Stretch, { 200, 100 }, -3, { -3, 1 } },
        { FitmentMode::Fit, { 0, 100 }, 1, { 0.01, 0.01 } },
    };
    for (const Case& c : cases) {
        Item* item = makeItem();
        item->initializeImplicitSize(100, 100);
        item->setSize(c.box);
        item->setScaleX(c.storedScaleX);
        item->setFitmentMode(c.mode);
        if (c.mode == FitmentMode::Stretch)
            item->setScaleX(c.storedScaleX);
        EXPECT_EQ(item->croppedScale(), c.scale) << int(c.mode) << " " << c.box.width();
    }
}

TEST_F(ItemTest, EnteringStretchKeepsTheShownScaleAndLeavingItChangesOnlyTheMode)
{
    Item* item = makeItem();
    item->initializeImplicitSize(100, 100);
    item->setSize({ 200, 100 });
    item->setScaleX(5);
    item->setOffsetX(10);
    QSignalSpy offset(item, &Item::offsetXChanged);
    item->setFitmentMode(FitmentMode::Stretch);
    EXPECT_EQ(item->croppedScale(), QPointF(1, 1));
    EXPECT_EQ(item->offsetX(), 0.0);
    EXPECT_EQ(offset.count(), 1);
    item->setOffsetX(4);
    item->setFitmentMode(FitmentMode::Fill);
    EXPECT_EQ(item->offsetX(), 4.0);
    EXPECT_EQ(item->croppedOffset(), QPointF());
}

TEST_F(ItemTest, BoundingBoxFollowsRotation)
{
    struct Case
    {
        double rotation;
        QRectF box;
    };
    const Case cases[] = {
        { 0, { 0, 0, 100, 50 } },
        { 90, { 25, -25, 50, 100 } },
        { 180, { 0, 0, 100, 50 } },
    };
    for (const Case& c : cases) {
        Item* item = makeItem();
        item->setSize({ 100, 50 });
        item->setRotation(c.rotation);
        const QRectF box = item->boundingBox();
        EXPECT_NEAR(box.x(), c.box.x(), 1e-9) << c.rotation;
        EXPECT_NEAR(box.y(), c.box.y(), 1e-9) << c.rotation;
        EXPECT_NEAR(box.width(), c.box.width(), 1e-9) << c.rotation;
        EXPECT_NEAR(box.height(), c.box.height(), 1e-9) << c.rotation;
    }
}

TEST_F(ItemTest, HidingOrLockingAParentReachesEveryDescendant)
{
    Item* root = makeItem();
    root->appendChild(makeChild(QStringLiteral("group")));
    Item* group = root->childAt(0);
    group->appendChild(makeChild(QStringLiteral("leaf")));
    Item* leaf = group->childAt(0);

    QSignalSpy leafVisible(leaf, &Item::isEffectivelyVisibleChanged);
    root->setVisible(false);
    EXPECT_FALSE(group->isEffectivelyVisible());
    EXPECT_FALSE(leaf->isEffectivelyVisible());
    EXPECT_TRUE(leaf->isVisible());
    EXPECT_EQ(leafVisible.count(), 1);

    root->setLocked(true);
    EXPECT_TRUE(leaf->isEffectivelyLocked());
    EXPECT_FALSE(leaf->isLocked());
    root->setLocked(false);
    EXPECT_FALSE(leaf->isEffectivelyLocked());

    // A child taken out follows its own flags again.
    scoped_object_ptr<Item> taken = root->takeChild(group);
    EXPECT_TRUE(leaf->isEffectivelyVisible());
}

TEST_F(ItemTest, InsertionsOutsideTheListAppendAndAnnounceTheRange)
{
    Item* parent = parentWithChildren(makeItem(), 2);
    QSignalSpy about(parent, &Item::childrenAboutToBeInserted);
    QSignalSpy inserted(parent, &Item::childrenInserted);
    QSignalSpy count(parent, &Item::childCountChanged);
    parent->insertChild(-1, makeChild(QStringLiteral("a")));
    std::vector<scoped_object_ptr<Item>> two;
    two.push_back(makeChild(QStringLiteral("b")));
    two.push_back(makeChild(QStringLiteral("c")));
    parent->insertChildren(parent->childCount() + 5, std::move(two));
    EXPECT_EQ(childNames(parent), QStringList({ "0", "1", "a", "b", "c" }));
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted.at(1), (QVariantList { QVariant::fromValue(parent), 3, 4 }));
    EXPECT_EQ(about.count(), 2);
    EXPECT_EQ(count.count(), 2);
    EXPECT_EQ(parent->childAt(3)->parentItem().get(), parent);
}

TEST_F(ItemTest, TakingChildrenClampsTheRange)
{
    Item* parent = parentWithChildren(makeItem(), 7);
    QSignalSpy removed(parent, &Item::childrenRemoved);
    std::vector<scoped_object_ptr<Item>> taken = parent->takeChildren(5, 10);
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0]->name(), QStringLiteral("5"));
    EXPECT_FALSE(taken[0]->parentItem());
    EXPECT_EQ(removed.at(0), (QVariantList { QVariant::fromValue(parent), 5, 6 }));
    EXPECT_TRUE(parent->takeChildren(7, 1).empty());
    EXPECT_TRUE(parent->takeChildren(0, 0).empty());
}

TEST_F(ItemTest, MovesWithinOneParentFollowItemModelRules)
{
    struct Case
    {
        int sourceFirst;
        int count;
        int destRow;
        QStringList order;
        int announced;
    };
    const Case cases[] = {
        { 2, 2, 3, { "0", "1", "2", "3", "4" }, 0 },
        { 2, 2, 4, { "0", "1", "2", "3", "4" }, 0 },
        { 2, 2, 0, { "2", "3", "0", "1", "4" }, 1 },
        { 0, 1, 5, { "1", "2", "3", "4", "0" }, 1 },
        { 3, 9, 1, { "0", "3", "4", "1", "2" }, 1 },
    };
    for (const Case& c : cases) {
        Item* parent = parentWithChildren(makeItem(), 5);
        QSignalSpy about(parent, &Item::childrenAboutToBeMoved);
        QSignalSpy moved(parent, &Item::childrenMoved);
        QSignalSpy count(parent, &Item::childCountChanged);
        EXPECT_TRUE(parent->moveChildren(c.sourceFirst, c.count, parent, c.destRow));
        EXPECT_EQ(childNames(parent), c.order) << c.sourceFirst << "->" << c.destRow;
        EXPECT_EQ(about.count(), c.announced);
        EXPECT_EQ(moved.count(), c.announced);
        EXPECT_EQ(count.count(), 0);
        if (c.announced) {
            const int last = std::min(c.sourceFirst + c.count, 5) - 1;
            EXPECT_EQ(moved.at(0),
                (QVariantList { QVariant::fromValue(parent), c.sourceFirst, last,
                    QVariant::fromValue(parent), c.destRow }));
        }
    }
}

TEST_F(ItemTest, MovesBetweenParentsReparentAndRefuseCycles)
{
    Item* root = parentWithChildren(makeItem(), 3);
    Item* group = root->childAt(0);
    parentWithChildren(group, 1);
    QSignalSpy moved(root, &Item::childrenMoved);
    QSignalSpy rootCount(root, &Item::childCountChanged);
    QSignalSpy groupCount(group, &Item::childCountChanged);

    EXPECT_TRUE(root->moveChildren(1, 2, group, -1));
    EXPECT_EQ(childNames(root), QStringList({ "0" }));
    EXPECT_EQ(childNames(group), QStringList({ "0", "1", "2" }));
    EXPECT_EQ(group->childAt(2)->parentItem().get(), group);
    EXPECT_EQ(moved.at(0),
        (QVariantList { QVariant::fromValue(root), 1, 2, QVariant::fromValue(group), 1 }));
    EXPECT_EQ(rootCount.count(), 1);
    EXPECT_EQ(groupCount.count(), 1);

    // The group into its own child, the root's only child into a grandchild.
    EXPECT_FALSE(root->moveChildren(0, 1, group->childAt(0), 0));
    EXPECT_FALSE(root->moveChildren(0, 1, nullptr, 0));
    EXPECT_FALSE(root->moveChildren(1, 1, group, 0));
    EXPECT_EQ(group->maxChildDepth(), 1);
    EXPECT_EQ(root->maxChildDepth(), 2);
    EXPECT_THAT(group->childAt(1)->ancestors(), ElementsAre(group, root));
    EXPECT_EQ(root->allChildItems().size(), 4);
}

TEST_F(ItemTest, ClearingChildrenDestroysThemAndAnnouncesOneRange)
{
    Item* parent = parentWithChildren(makeItem(), 3);
    QPointer<Item> first = parent->childAt(0);
    const base::UnguessableToken firstId = first->id();
    QSignalSpy removed(parent, &Item::childrenRemoved);
    parent->clearChildren();
    EXPECT_EQ(parent->childCount(), 0);
    EXPECT_EQ(removed.at(0), (QVariantList { QVariant::fromValue(parent), 0, 2 }));
    EXPECT_EQ(Object::GetObjectWithId(firstId), nullptr);
    FlushDeferredDeletes();
    EXPECT_FALSE(first);
}

TEST_F(ItemTest, DestroyingAnItemWithdrawsTheIdsOfItsWholeTreeAtOnce)
{
    Item* root = parentWithChildren(makeItem(), 1);
    m_items.removeAll(root);
    Item* child = root->childAt(0);
    parentWithChildren(child, 1);
    child->effects()->addEffectById(QJSValue(0));
    const base::UnguessableToken ids[]
        = { root->id(), child->id(), child->childAt(0)->id(), child->effects()->get(0)->id() };
    QPointer<Item> grandchild = child->childAt(0);

    root->destroySoon();
    for (const base::UnguessableToken& id : ids)
        EXPECT_EQ(internal::LookupObjectIDImpl(id), nullptr);
    FlushDeferredDeletes();
    EXPECT_FALSE(grandchild);
}

TEST_F(ItemTest, StoredValuesOfTheWrongTypeCountAsMissing)
{
    struct Case
    {
        const char* json;
        FitmentMode fitment;
        Item::BlendMode blend;
        double width;
    };
    const Case cases[] = {
        { R"({})", FitmentMode::Stretch, Item::BlendMode::Normal, 10 },
        { R"({"blendMode": 99, "fitmentMode": 1})", FitmentMode::Fill, Item::BlendMode::Normal,
            10 },
        { R"({"blendMode": 2, "width": "wide"})", FitmentMode::Stretch, Item::BlendMode::Multiply,
            10 },
        { R"({"fitmentMode": 7, "width": 1e308})", static_cast<FitmentMode>(7),
            Item::BlendMode::Normal, 1e308 },
        { R"({"blendMode": 2.0, "radii": "round", "effects": 3, "childItems": {"a": 1},
             "scaleX": null, "visible": 0})",
            FitmentMode::Stretch, Item::BlendMode::Normal, 10 },
    };
    for (const Case& c : cases) {
        Item* item = makeItem();
        item->setWidth(10);
        item->setBlendMode(Item::BlendMode::Screen);
        item->restoreFrom(nullptr, Parse(c.json));
        EXPECT_EQ(item->fitmentMode(), c.fitment) << c.json;
        EXPECT_EQ(item->blendMode(), c.blend) << c.json;
        EXPECT_EQ(item->width(), c.width) << c.json;
        EXPECT_TRUE(item->isVisible()) << c.json;
    }
}

TEST_F(ItemTest, PointsMapThroughPositionAndRotationAboutTheCentre)
{
    Item* item = makeItem();
    item->setPosition({ 10, 20 });
    item->setSize({ 100, 50 });
    item->setRotation(90);
    const QPointF corner = item->mapToGlobal(0, 0);
    EXPECT_NEAR(corner.x(), 85, 1e-9);
    EXPECT_NEAR(corner.y(), -5, 1e-9);
    EXPECT_TRUE(item->contains({ 99, 49 }));
    EXPECT_FALSE(item->contains({ 101, 10 }));

    Item* other = makeItem();
    other->setPosition({ 85, -5 });
    const QPointF inOther = item->mapToItem(other, { 0, 0 });
    EXPECT_NEAR(inOther.x(), 0, 1e-9);
    EXPECT_NEAR(inOther.y(), 0, 1e-9);
}

TEST_F(ItemTest, StoreAndRestoreKeepEveryKeyUnknownOnesToo)
{
    Item* source = makeItem(QStringLiteral("Group"));
    source->initializeImplicitSize(640, 480);
    source->setPosition({ 12.5, -3 });
    source->setSize({ 320, 240 });
    source->setRotation(30);
    source->setOpacity(0.5);
    source->setLocked(true);
    source->setKeepAspectRatio(false);
    source->setFitmentMode(FitmentMode::Stretch);
    source->setBlendMode(Item::BlendMode::Luminosity);
    source->setScaleX(-0.5);
    source->setOffsetY(4);
    source->setRadii(CornerRadii(1, 2, 3, 4));
    source->effects()->restoreFrom(
        *Parse(R"({"e": [{"type": "Fill", "color": "#ff0000", "futureParam": [1]}]})")
             .FindList("e"));
    source->appendChild(makeChild(QStringLiteral("Child")));
    source->childAt(0)->setVisible(false);

    base::Value::Dict first;
    source->storeTo(first, /*withId=*/true);
    first.Set("futureKey", "kept");
    first.FindList("childItems")->front().GetDict().Set("childFutureKey", 3);

    // A fresh object restores it; the original must go first, as the stored
    // identifiers are its.
    source->destroySoon();
    m_items.removeAll(source);
    Item* restored = makeItem();
    restored->restoreFrom(nullptr, first);
    base::Value::Dict second;
    restored->storeTo(second, /*withId=*/true);
    // Implicit sizes are the content's to report again.
    first.Remove("implicitWidth");
    first.Remove("implicitHeight");
    second.Remove("implicitWidth");
    second.Remove("implicitHeight");
    EXPECT_EQ(first, second);
    EXPECT_EQ(*second.FindString("futureKey"), "kept");
    EXPECT_EQ(restored->childAt(0)->parentItem().get(), restored);
}

TEST_F(ItemTest, RestoringReplacesTheChildrenWithTheStoredOnes)
{
    Item* item = parentWithChildren(makeItem(), 2);
    item->restoreFrom(nullptr, Parse(R"({"childItems": [{"name": "x"}, 5, {"name": "y"}]})"));
    EXPECT_EQ(childNames(item), QStringList({ "x", "y" }));
    item->restoreFrom(nullptr, Parse(R"({})"));
    EXPECT_EQ(item->childCount(), 0);
}

TEST_F(ItemTest, ChangesOfStoredValuesRequestSavesButImplicitSizesDoNot)
{
    Item* item = makeItem();
    // An unset size follows the implicit one (Qt's rule), which is a change.
    item->setSize({ 50, 50 });
    int before = m_services.saveRequests;
    item->setImplicitWidth(100);
    item->setImplicitHeight(100);
    EXPECT_EQ(m_services.saveRequests, before);
    item->setX(5);
    item->setBlendMode(Item::BlendMode::Add);
    item->setRadii(CornerRadii(0.0005));
    EXPECT_EQ(m_services.saveRequests, before + 2) << "radii within 0.001 are the same";
    before = m_services.saveRequests;
    item->effects()->addEffectById(QJSValue(3));
    EXPECT_GT(m_services.saveRequests, before);
}

using ItemDeathTest = ItemTest;

TEST_F(ItemDeathTest, InsertingAnAncestorStopsTheProcess)
{
    EXPECT_DEATH(
        {
            Item* root = parentWithChildren(makeItem(), 1);
            Item* child = root->childAt(0);
            child->insertChild(0, scoped_object_ptr<Item>(root));
        },
        "Attempted to insert ancestor Item as a child.");
}

} // namespace
} // namespace Orvo
