// Copyright Orvo Studio authors.
#include "SceneEditor/SceneManager.h"

#include "Model/GroupSceneObject.h"

#include <cmath>
#include <numbers>

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include "Model/ItemTreeModel.h"
#include "Model/Scene.h"
#include "Model/SceneObject.h"
#include "PluginTestSupport.h"

namespace Orvo {
namespace {

// Collects Qt's warnings while it lives, instead of printing them.
class QtWarnings
{
public:
    QtWarnings()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&Collect);
    }
    ~QtWarnings()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    const QStringList& messages() const { return m_messages; }

private:
    static void Collect(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (s_current)
            s_current->m_messages.append(message);
    }
    static inline QtWarnings* s_current = nullptr;
    QStringList m_messages;
    QtMessageHandler m_previous = nullptr;
};

class SceneManagerTest : public test::PluginTest
{
protected:
    ~SceneManagerTest() override
    {
        m_manager->endTranslateItems();
        QtWarnings quiet;
        m_manager->endScaleItems();
        m_manager->clearSnappingModel();
    }

    // Opens a handle drag of `layers` whose selection frame is `frame`
    // turned by `rotation` degrees.
    void BeginScale(const QList<SceneObject*>& layers, QRectF frame, double rotation = 0)
    {
        m_frameItem.setPosition(frame.topLeft());
        m_frameItem.setSize(frame.size());
        m_frameItem.setRotation(rotation);
        m_manager->beginScaleItems(&m_frameItem, layers, frame);
    }

    static QRectF Frame(const SceneObject* layer)
    {
        return QRectF(layer->x(), layer->y(), layer->width(), layer->height());
    }

    SceneObject* AddLayer(QRectF frame) { return AddRectangle(m_scene, frame); }

    // One pointer move of a drag of `layers` by `delta` from `start`, as the
    // viewport makes it.
    void Drag(const QList<SceneObject*>& layers, const QList<QPointF>& start, QPointF delta,
        int modifiers = 0, SceneManager::MovementLock lock = SceneManager::MovementLock::NoLock)
    {
        m_manager->translateItems(layers, start, delta.x(), delta.y(), false);
        SceneObject* first = layers.first();
        m_manager->translationSnap(QRectF(first->x(), first->y(), first->width(), first->height()),
            0, layers, lock, false, modifiers);
    }

    Scene m_scene { base::UnguessableToken::Create() };
    QQuickItem m_frameItem;
    SceneManager* const m_manager = SceneManager::Get();
};

TEST_F(SceneManagerTest, DragSnapsToTheNeighbourAndRedoKeepsTheSnap)
{
    SceneObject* a = AddLayer(QRectF(0, 0, 50, 50));
    AddLayer(QRectF(100, 0, 100, 100));

    Drag({ a }, { QPointF(0, 0) }, QPointF(45, 0));
    EXPECT_EQ(a->x(), 50) << "the right edge meets the neighbour's left edge";
    m_manager->clearSnappingModel();
    m_manager->endTranslateItems();

    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Move"));
    m_undoSystem.undo();
    EXPECT_EQ(a->position(), QPointF(0, 0));
    m_undoSystem.redo();
    EXPECT_EQ(a->position(), QPointF(50, 0));
}

TEST_F(SceneManagerTest, ControlShowsGuidesWithoutSnapping)
{
    SceneObject* a = AddLayer(QRectF(0, 0, 50, 50));
    AddLayer(QRectF(100, 0, 100, 100));

    Drag({ a }, { QPointF(0, 0) }, QPointF(45, 0), Qt::ControlModifier);

    EXPECT_EQ(a->x(), 45);
    const QList<SnapLine> guides = m_manager->snappingLinesModel();
    EXPECT_TRUE(std::any_of(guides.begin(), guides.end(), [](const SnapLine& line) {
        return line.y1 == 0 && line.y2 == 0 && std::min(line.x1, line.x2) <= 45
            && std::max(line.x1, line.x2) >= 100;
    })) << "the shared top edge is a guide";
    EXPECT_FALSE(m_manager->snappingPointsModel().isEmpty());
}

TEST_F(SceneManagerTest, MovementLockSnapsOnlyAcrossTheHeldDirection)
{
    struct Case
    {
        SceneManager::MovementLock lock;
        QPointF delta;
        QPointF expected;
    };
    // The neighbour's left edge is 3 away in x and its top edge 3 away in y.
    const Case cases[] = {
        { SceneManager::MovementLock::NoLock, QPointF(47, 47), QPointF(50, 50) },
        { SceneManager::MovementLock::XLock, QPointF(47, 47), QPointF(47, 50) },
        { SceneManager::MovementLock::YLock, QPointF(47, 47), QPointF(50, 47) },
    };
    SceneObject* a = AddLayer(QRectF(0, 0, 50, 50));
    AddLayer(QRectF(100, 100, 100, 100));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lock));
        Drag({ a }, { QPointF(0, 0) }, c.delta, 0, c.lock);
        EXPECT_EQ(a->position(), c.expected);
    }
}

TEST_F(SceneManagerTest, DeltasDoNotAccumulateAndDeletedLayersAreLeftOut)
{
    SceneObject* first = AddLayer(QRectF(0, 0, 10, 10));
    SceneObject* second = AddLayer(QRectF(300, 300, 10, 10));
    SceneObject* third = AddLayer(QRectF(600, 600, 10, 10));
    const QList<QPointF> start { QPointF(0, 0), QPointF(300, 300), QPointF(600, 600) };
    m_manager->translateItems({ first, second, third }, start, 10, 0, false);
    m_manager->translateItems({ first, second, third }, start, 3, 4, false);
    EXPECT_EQ(third->position(), QPointF(603, 604));

    m_scene.layers()->RemoveItem(second);
    m_manager->endTranslateItems();
    m_undoSystem.undo();
    EXPECT_EQ(first->position(), QPointF(0, 0));
    EXPECT_EQ(third->position(), QPointF(600, 600));
}

TEST_F(SceneManagerTest, AGroupKeepsItsBoxDuringADragAndFollowsAtItsEnd)
{
    auto* group = static_cast<GroupSceneObject*>(
        m_scene.layers()->AppendItem(CreateLayer(QStringLiteral("Group"))).item.get());
    ASSERT_TRUE(group->inherits("Orvo::GroupSceneObject"));
    auto* child = static_cast<SceneObject*>(
        m_scene.layers()
            ->InsertItem(CreateLayer(QStringLiteral("Rectangle")), m_scene.layers()->indexOf(group), 0)
            .item.get());
    child->setWidth(10);
    child->setHeight(10);
    m_taskEnvironment.FastForwardBy(base::Milliseconds(2));
    ASSERT_EQ(group->x(), 0);

    m_manager->translateItems({ child }, { QPointF(0, 0) }, 50, 0, false);
    m_taskEnvironment.FastForwardBy(base::Milliseconds(2));
    EXPECT_EQ(group->x(), 0);
    m_manager->endTranslateItems();
    m_taskEnvironment.FastForwardBy(base::Milliseconds(2));
    EXPECT_EQ(group->x(), 50);
}

TEST_F(SceneManagerTest, UndoOfAMoveSkipsALayerThatIsGone)
{
    SceneObject* first = AddLayer(QRectF(0, 0, 10, 10));
    SceneObject* second = AddLayer(QRectF(300, 300, 10, 10));
    m_manager->translateItems({ first, second }, { QPointF(0, 0), QPointF(300, 300) }, 5, 5, false);
    m_manager->endTranslateItems();

    m_scene.layers()->RemoveItem(first);
    m_undoSystem.undo();
    EXPECT_EQ(second->position(), QPointF(300, 300));
}

TEST_F(SceneManagerTest, EmptyDragChangesNothing)
{
    m_manager->translateItems({}, {}, 5, 5, false);
    m_manager->endTranslateItems();
    EXPECT_FALSE(m_undoSystem.canUndo());
}

TEST_F(SceneManagerTest, ClearingEmptyGuidesStillNotifies)
{
    QSignalSpy changed(m_manager, &SceneManager::snappingModelChanged);
    m_manager->clearSnappingModel();
    EXPECT_EQ(changed.count(), 1);
}

using CropMode = SceneEditor::CropMode;

TEST_F(SceneManagerTest, HandleDragsResizeAboutTheAnchor)
{
    struct Case
    {
        const char* what;
        QRectF frame;
        double rotation;
        QPointF about;
        QPointF delta;
        bool preserveAspectRatio;
        int modifiers;
        QSizeF size;
        std::optional<QPointF> position;
    };
    const int noSnap = Qt::ControlModifier;
    const Case cases[] = {
        { "right edge", QRectF(0, 0, 100, 100), 0, QPointF(-1, 0), QPointF(50, 0), false, noSnap,
            QSizeF(150, 100), QPointF(0, 0) },
        { "right edge about the centre", QRectF(0, 0, 100, 100), 0, QPointF(-1, 0),
            QPointF(50, 0), false, noSnap | Qt::AltModifier, QSizeF(200, 100), QPointF(-50, 0) },
        { "right edge of a frame turned 90 degrees", QRectF(0, 0, 100, 100), 90, QPointF(-1, 0),
            QPointF(0, 50), false, noSnap, QSizeF(150, 100), {} },
        { "past the anchor", QRectF(0, 0, 100, 100), 0, QPointF(-1, 0), QPointF(-150, 0), false,
            noSnap, QSizeF(0, 100), {} },
        { "2:1 corner, wider", QRectF(0, 0, 200, 100), 0, QPointF(1, 1), QPointF(-100, 0), true,
            noSnap, QSizeF(300, 150), QPointF(-100, -50) },
        { "2:1 corner, taller", QRectF(0, 0, 200, 100), 0, QPointF(1, 1), QPointF(100, -200), true,
            noSnap, QSizeF(600, 300), {} },
        { "Shift turns the kept ratio off", QRectF(0, 0, 200, 100), 0, QPointF(1, 1),
            QPointF(-100, 0), true, noSnap | Qt::ShiftModifier, QSizeF(300, 100), {} },
        { "Shift keeps the ratio", QRectF(0, 0, 200, 100), 0, QPointF(1, 1), QPointF(-100, 0),
            false, noSnap | Qt::ShiftModifier, QSizeF(300, 150), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* layer = AddLayer(c.frame);
        layer->setRotation(c.rotation);
        BeginScale({ layer }, c.frame, c.rotation);
        m_manager->scaleItem(c.about.x(), c.about.y(), c.delta.x(), c.delta.y(),
            c.preserveAspectRatio, false, CropMode::None, c.modifiers);
        m_manager->endScaleItems();
        EXPECT_EQ(QSizeF(layer->width(), layer->height()), c.size);
        if (c.position) {
            EXPECT_EQ(layer->position(), *c.position);
        }
        m_scene.layers()->RemoveItem(layer);
    }
}

TEST_F(SceneManagerTest, QuickCropTakesOtherKeys)
{
    struct Case
    {
        CropMode mode;
        int modifiers;
        QSizeF size;
    };
    // The top-left corner of a 200 x 100 layer moves by (-37, -23), away
    // from every line of the layer's content.
    const Case cases[] = {
        { CropMode::Crop, 0, QSizeF(237, 123) },
        { CropMode::Crop, Qt::ShiftModifier, QSizeF(246, 123) },
        { CropMode::QuickCrop, Qt::ShiftModifier, QSizeF(237, 123) },
        { CropMode::QuickCrop, Qt::ShiftModifier | Qt::AltModifier, QSizeF(246, 123) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modifiers);
        SceneObject* layer = AddLayer(QRectF(0, 0, 200, 100));
        BeginScale({ layer }, Frame(layer));
        m_manager->scaleItem(1, 1, -37, -23, false, true, c.mode, c.modifiers);
        m_manager->endScaleItems();
        EXPECT_EQ(QSizeF(layer->width(), layer->height()), c.size);
        EXPECT_EQ(layer->scaleX(), 1) << "cropping never scales the content";
        m_scene.layers()->RemoveItem(layer);
    }
}

TEST_F(SceneManagerTest, ScalingKeepsDistancesFromTheAnchorProportional)
{
    SceneObject* left = AddLayer(QRectF(0, 0, 100, 100));
    SceneObject* right = AddLayer(QRectF(100, 0, 100, 100));
    BeginScale({ left, right }, QRectF(0, 0, 200, 100));
    m_manager->scaleItem(-1, -1, 200, 100, false, false, CropMode::None, Qt::ControlModifier);
    m_manager->endScaleItems();

    EXPECT_EQ(Frame(left), QRectF(0, 0, 200, 200));
    EXPECT_EQ(Frame(right), QRectF(200, 0, 200, 200));
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Scale"));
    m_undoSystem.undo();
    EXPECT_EQ(Frame(right), QRectF(100, 0, 100, 100));
}

TEST_F(SceneManagerTest, MixedRotationsRefuseToScale)
{
    SceneObject* a = AddLayer(QRectF(0, 0, 100, 100));
    SceneObject* b = AddLayer(QRectF(200, 0, 100, 100));
    b->setRotation(30);
    BeginScale({ a, b }, QRectF(0, 0, 300, 100));
    QtWarnings warnings;
    m_manager->scaleItem(-1, 0, 50, 0, false, false, CropMode::None, 0);
    EXPECT_TRUE(warnings.messages().contains(QStringLiteral("All drag items must have the same rotation.")));
    EXPECT_EQ(Frame(a), QRectF(0, 0, 100, 100));
    EXPECT_EQ(Frame(b), QRectF(200, 0, 100, 100));
}

TEST_F(SceneManagerTest, ALayerDestroyedMidGestureStopsTheGesture)
{
    SceneObject* kept = AddLayer(QRectF(0, 0, 100, 100));
    SceneObject* doomed = AddLayer(QRectF(100, 0, 100, 100));
    BeginScale({ kept, doomed }, QRectF(0, 0, 200, 100));
    m_manager->scaleItem(-1, 0, 200, 0, false, false, CropMode::None, Qt::ControlModifier);
    ASSERT_EQ(Frame(kept), QRectF(0, 0, 200, 100));

    m_scene.layers()->RemoveItem(doomed);
    FlushDeferredDeletes();
    m_manager->scaleItem(-1, 0, 400, 0, false, false, CropMode::None, Qt::ControlModifier);
    EXPECT_EQ(Frame(kept), QRectF(0, 0, 200, 100)) << "later moves change nothing";
    m_manager->endScaleItems();

    m_undoSystem.undo();
    EXPECT_EQ(Frame(kept), QRectF(0, 0, 100, 100));
    m_undoSystem.redo();
    EXPECT_EQ(Frame(kept), QRectF(0, 0, 200, 100));
}

TEST_F(SceneManagerTest, ScalingWithoutAnOpenGestureDoesNothing)
{
    SceneObject* layer = AddLayer(QRectF(0, 0, 100, 100));
    QtWarnings warnings;
    m_manager->scaleItem(-1, 0, 50, 0, false, false, CropMode::None, 0);
    m_manager->endScaleItems();
    EXPECT_EQ(Frame(layer), QRectF(0, 0, 100, 100));
    EXPECT_FALSE(m_undoSystem.canUndo());
    EXPECT_EQ(warnings.messages().size(), 2);
}

TEST_F(SceneManagerTest, RotationReturnsTheClockwiseTurn)
{
    struct Case
    {
        const char* what;
        double startingRotation;
        QPointF current; // the press is straight below the origin (0, 0)
        int modifiers;
        double turn;
    };
    const double deg = std::numbers::pi / 180;
    const Case cases[] = {
        { "below to left", 0, QPointF(-100, 0), 0, 90 },
        { "ten degrees back", 0, QPointF(100 * std::sin(10 * deg), 100 * std::cos(10 * deg)), 0,
            350 },
        { "Shift lands on 45", 10, QPointF(-100 * std::sin(37 * deg), 100 * std::cos(37 * deg)),
            Qt::ShiftModifier, 35 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double turn = m_manager->rotateItems(c.startingRotation, {}, {}, {}, QPointF(0, 0),
            QPointF(0, 100), c.current, static_cast<Qt::KeyboardModifier>(c.modifiers));
        EXPECT_NEAR(turn, c.turn, 1e-9);
    }
}

TEST_F(SceneManagerTest, RotationTurnsLayersAboutTheOriginAndUndoes)
{
    SceneObject* layer = AddLayer(QRectF(100, -10, 20, 20));
    layer->setRotation(350);
    m_manager->beginRotateItems({ layer });
    // Press below the origin, move to its left: a quarter turn clockwise
    // carries the centre (110, 0) to (0, 110).
    m_manager->rotateItems(0, { layer }, { 350 }, { Frame(layer) }, QPointF(0, 0),
        QPointF(0, 100), QPointF(-100, 0), Qt::NoModifier);
    m_manager->endRotateItems();

    EXPECT_NEAR(layer->x(), -10, 1e-9);
    EXPECT_NEAR(layer->y(), 100, 1e-9);
    EXPECT_EQ(layer->rotation(), 80);
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Rotate"));
    m_undoSystem.undo();
    EXPECT_EQ(layer->rotation(), 350);
    EXPECT_EQ(layer->position(), QPointF(100, -10));
}

TEST_F(SceneManagerTest, MismatchedRotationListsChangeNothing)
{
    SceneObject* layer = AddLayer(QRectF(0, 0, 20, 20));
    QtWarnings warnings;
    const double turn = m_manager->rotateItems(0, { layer }, {}, {}, QPointF(0, 0),
        QPointF(0, 100), QPointF(-100, 0), Qt::NoModifier);
    EXPECT_NEAR(turn, 90, 1e-9);
    EXPECT_EQ(layer->rotation(), 0);
    EXPECT_EQ(warnings.messages().size(), 1);
}

TEST_F(SceneManagerTest, SizeChangeKeepsAspectAndRecordsEachLayerOnce)
{
    struct Case
    {
        QSizeF requested;
        QSizeF size;
    };
    for (const Case c : { Case { QSizeF(300, 50), QSizeF(300, 150) },
             Case { QSizeF(40, 50), QSizeF(40, 20) } }) {
        SceneObject* layer = AddLayer(QRectF(0, 0, 100, 50));
        layer->setKeepAspectRatio(true);
        m_manager->beginChangeItemSize();
        m_manager->changeItemSize(layer, c.requested);
        m_manager->endChangeItemSize();
        EXPECT_EQ(QSizeF(layer->width(), layer->height()), c.size);
        m_scene.layers()->RemoveItem(layer);
    }

    SceneObject* a = AddLayer(QRectF(0, 0, 100, 50));
    SceneObject* b = AddLayer(QRectF(200, 0, 100, 50));
    m_manager->beginChangeItemSize();
    for (int width : { 110, 120, 130 })
        m_manager->changeItemSize(a, QSizeF(width, 50));
    m_manager->changeItemSize(b, QSizeF(10, 10));
    m_manager->endChangeItemSize();
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Size"));
    m_undoSystem.undo();
    EXPECT_EQ(Frame(a), QRectF(0, 0, 100, 50));
    EXPECT_EQ(Frame(b), QRectF(200, 0, 100, 50));
}

TEST_F(SceneManagerTest, SizeChangeKeepsTheVisualTopLeftCorner)
{
    SceneObject* layer = AddLayer(QRectF(0, 0, 100, 100));
    layer->setRotation(45);
    const auto corner = [layer] {
        const double r = layer->rotation() * std::numbers::pi / 180;
        const QPointF c(layer->x() + layer->width() / 2, layer->y() + layer->height() / 2);
        const QPointF v(-layer->width() / 2, -layer->height() / 2);
        return c + QPointF(v.x() * std::cos(r) - v.y() * std::sin(r),
                   v.x() * std::sin(r) + v.y() * std::cos(r));
    };
    const QPointF before = corner();
    m_manager->changeItemSize(layer, QSizeF(300, 50));
    EXPECT_NEAR(corner().x(), before.x(), 1e-9);
    EXPECT_NEAR(corner().y(), before.y(), 1e-9);
}

} // namespace
} // namespace Orvo
