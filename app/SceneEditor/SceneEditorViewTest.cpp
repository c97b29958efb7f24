// Copyright Orvo Studio authors.
// The canvas view driven by the pointer and keys as a user drives it: moves,
// axis lock, resizes, rubber band, pan mode, wheel zoom, the layer menu
// request, and gestures cancelled without a release.

#include <memory>
#include <vector>

#include <QtGui/QImage>
#include <QtGui/QStyleHints>
#include <QtGui/QWheelEvent>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include "Model/ItemSelectionModel.h"
#include "Model/ItemTreeModel.h"
#include "Model/Scene.h"
#include "Model/SceneEditor.h"
#include "Model/SceneObject.h"
#include "PluginTestSupport.h"
#include "SceneEditor/SceneEditorViewTestSupport.h"

namespace Orvo {
namespace {

class SceneEditorViewTest : public test::PluginTest
{
protected:
    // Warnings of the view's QML (script errors, failed bindings) fail the
    // test that caused them.
    static void CollectQmlWarnings(
        QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1String("qrc:/")))
            s_qmlWarnings.append(message);
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_previousHandler);
        EXPECT_TRUE(s_qmlWarnings.isEmpty()) << s_qmlWarnings.join(QLatin1Char('\n')).toStdString();
        s_qmlWarnings.clear();
    }

    SceneEditorViewTest()
    {
        m_previousHandler = qInstallMessageHandler(&CollectQmlWarnings);
        m_scene.setWidth(1920);
        m_scene.setHeight(1080);
        m_editor.setScene(&m_scene);
    }

    ~SceneEditorViewTest() override
    {
        m_view.reset();
        m_root.reset();
    }

    // Shows the view at zoom 0.5: the canvas's top-left lies at (20, 30) of
    // the window.
    bool ShowView()
    {
        QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
        m_view = std::make_unique<QQuickView>();
        QQmlEngine* engine = m_view->engine();
        engine->addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(engine);
        component.setData(
            kSceneEditorViewWithStandIns, QUrl(QStringLiteral("qrc:/SceneEditorViewTest.qml")));
        QObject* made = component.createWithInitialProperties(
            { { "controller", QVariant::fromValue(&m_editor) },
                { "sceneRenderer", QVariant::fromValue<QObject*>(nullptr) },
                { "selectionColor", QColor(0x00, 0x83, 0xCB) } });
        if (!made) {
            ADD_FAILURE() << component.errorString().toStdString();
            return false;
        }
        m_root.reset(qobject_cast<QQuickItem*>(made));
        m_root->setParentItem(m_view->contentItem());
        m_root->setSize(QSizeF(1000, 600));
        m_view->resize(1000, 600);
        m_view->show();
        if (!QTest::qWaitForWindowExposed(m_view.get()))
            return false;
        session()->setProperty("focusedScene", QVariant::fromValue<QObject*>(&m_scene));
        m_root->forceActiveFocus();
        m_editor.setScale(0.5);
        // Let the first refit after showing pass.
        QTest::qWait(300);
        return m_editor.scale() == 0.5;
    }

    QObject* session() { return m_root->property("_session").value<QObject*>(); }
    QObject* appApi() { return m_root->property("_appApi").value<QObject*>(); }

    static QPoint Screen(double canvasX, double canvasY)
    {
        return QPoint(qRound(20 + canvasX * 0.5), qRound(30 + canvasY * 0.5));
    }

    SceneObject* AddLayer(QRectF frame) { return AddRectangle(m_scene, frame); }

    // The pointer arrives before it presses, as a hand's does: the layer under
    // it is hovered first.
    void Press(QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseMove(m_view.get(), at);
        QTest::mousePress(m_view.get(), Qt::LeftButton, modifiers, at);
    }
    // Moves in ten steps, as a hand does, with `modifiers` held.
    void DragTo(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        for (int i = 1; i <= 10; ++i) {
            const QPoint p = from + (to - from) * i / 10;
            QTest::mouseEvent(QTest::MouseMove, m_view.get(), Qt::NoButton, modifiers, p);
        }
    }
    void Release(QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseRelease(m_view.get(), Qt::LeftButton, modifiers, at);
    }
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        Press(from, modifiers);
        DragTo(from, to, modifiers);
        Release(to, modifiers);
    }
    void Click(QPoint at)
    {
        Press(at);
        Release(at);
        // Past the double-click interval, so the next press is a new click.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    }
    // Repeated items are found through the item tree, not the object tree.
    QList<QQuickItem*> FindItems(const QString& objectName)
    {
        QList<QQuickItem*> found;
        std::vector<QQuickItem*> pending { m_root.get() };
        while (!pending.empty()) {
            QQuickItem* item = pending.back();
            pending.pop_back();
            if (item->objectName() == objectName)
                found.append(item);
            for (QQuickItem* child : item->childItems())
                pending.push_back(child);
        }
        return found;
    }
    bool Selected(SceneObject* layer)
    {
        return m_scene.selectionModel()->isSelected(m_scene.layers()->indexOf(layer));
    }

    static inline QStringList s_qmlWarnings;
    QtMessageHandler m_previousHandler = nullptr;
    Scene m_scene { base::UnguessableToken::Create() };
    SceneEditor m_editor;
    std::unique_ptr<QQuickView> m_view;
    std::unique_ptr<QQuickItem> m_root;
};

TEST_F(SceneEditorViewTest, ADragMovesTheLayerByThePointerOverTheZoomAsOneStep)
{
    SceneObject* layer = AddLayer(QRectF(760, 440, 400, 200));
    ASSERT_TRUE(ShowView());
    const QPoint centre = Screen(960, 540);
    Drag(centre, centre + QPoint(200, 0), Qt::ControlModifier);
    EXPECT_TRUE(Selected(layer));
    EXPECT_DOUBLE_EQ(layer->x(), 760 + 200 / 0.5);
    EXPECT_DOUBLE_EQ(layer->y(), 440);
    EXPECT_FALSE(m_editor.selectionDragActive());
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Move"));

    m_undoSystem.undo();
    EXPECT_DOUBLE_EQ(layer->x(), 760);
    EXPECT_FALSE(m_undoSystem.canUndo());
}

TEST_F(SceneEditorViewTest, ShiftLocksTheMoveToTheAxisMovedFurthest)
{
    SceneObject* layer = AddLayer(QRectF(760, 440, 400, 200));
    ASSERT_TRUE(ShowView());
    const QPoint centre = Screen(960, 540);
    Drag(centre, centre + QPoint(200, 30), Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(layer->y(), 440);
    EXPECT_GT(layer->x(), 760 + 300);
}

TEST_F(SceneEditorViewTest, ACancelledDragEndsItsMoveAndTheNextDragWorks)
{
    SceneObject* layer = AddLayer(QRectF(760, 440, 400, 200));
    ASSERT_TRUE(ShowView());
    const QPoint centre = Screen(960, 540);
    Press(centre, Qt::ControlModifier);
    DragTo(centre, centre + QPoint(50, 0), Qt::ControlModifier);
    QQuickItem* grabber = m_view->mouseGrabberItem();
    ASSERT_NE(grabber, nullptr);
    grabber->ungrabMouse();
    EXPECT_FALSE(m_editor.selectionDragActive());
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Move"));
    Release(centre + QPoint(50, 0), Qt::ControlModifier);
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);

    const double before = layer->x();
    const QPoint now = Screen(before + 200, 540);
    Drag(now, now + QPoint(0, 40), Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(layer->y(), 440 + 80);
    m_undoSystem.undo();
    EXPECT_DOUBLE_EQ(layer->y(), 440);
    EXPECT_DOUBLE_EQ(layer->x(), before);
}

TEST_F(SceneEditorViewTest, TheBottomRightGripResizesAsOneStep)
{
    SceneObject* layer = AddLayer(QRectF(760, 440, 400, 200));
    ASSERT_TRUE(ShowView());
    Click(Screen(960, 540));
    ASSERT_TRUE(Selected(layer));

    const QPoint grip = Screen(1160, 640);
    Drag(grip, grip + QPoint(50, 20), Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(layer->x(), 760);
    EXPECT_DOUBLE_EQ(layer->y(), 440);
    EXPECT_DOUBLE_EQ(layer->width(), 500);
    EXPECT_DOUBLE_EQ(layer->height(), layer->keepAspectRatio() ? 250 : 240);
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Scale"));
}

TEST_F(SceneEditorViewTest, ACancelledResizeEndsItsScaleSoTheNextOneWorks)
{
    SceneObject* layer = AddLayer(QRectF(760, 440, 400, 200));
    ASSERT_TRUE(ShowView());
    Click(Screen(960, 540));
    const QPoint grip = Screen(1160, 540);
    Press(grip, Qt::ControlModifier);
    DragTo(grip, grip + QPoint(10, 0), Qt::ControlModifier);
    QQuickItem* grabber = m_view->mouseGrabberItem();
    ASSERT_NE(grabber, nullptr);
    grabber->ungrabMouse();
    Release(grip + QPoint(10, 0), Qt::ControlModifier);
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Scale"));
    const double widthAfterCancel = layer->width();
    EXPECT_DOUBLE_EQ(widthAfterCancel, 400 + 10 / 0.5);
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);

    const QPoint moved = Screen(layer->x() + layer->width(), 540);
    Drag(moved, moved + QPoint(20, 0), Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(layer->width(), widthAfterCancel + 20 / 0.5);
}

TEST_F(SceneEditorViewTest, TheRubberBandSelectsAndAClickOnEmptyCanvasClears)
{
    SceneObject* a = AddLayer(QRectF(100, 100, 100, 100));
    SceneObject* b = AddLayer(QRectF(1500, 800, 100, 100));
    ASSERT_TRUE(ShowView());
    Drag(Screen(50, 50), Screen(300, 300));
    EXPECT_TRUE(Selected(a));
    EXPECT_FALSE(Selected(b));

    // With Shift a click on empty canvas keeps the selection.
    QTest::mouseMove(m_view.get(), Screen(1000, 100));
    QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::ShiftModifier, Screen(1000, 100));
    EXPECT_TRUE(Selected(a));
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);

    Click(Screen(1000, 100));
    EXPECT_FALSE(Selected(a));
}

TEST_F(SceneEditorViewTest, WhileSpaceIsHeldADragMovesNothing)
{
    SceneObject* layer = AddLayer(QRectF(760, 440, 400, 200));
    ASSERT_TRUE(ShowView());
    QTest::keyPress(m_view.get(), Qt::Key_Space);
    QQuickItem* viewport = m_root->findChild<QQuickItem*>(QStringLiteral("viewport"));
    ASSERT_NE(viewport, nullptr);
    EXPECT_TRUE(viewport->property("interactive").toBool());
    const QPoint centre = Screen(960, 540);
    Drag(centre, centre + QPoint(200, 0));
    EXPECT_DOUBLE_EQ(layer->x(), 760);
    EXPECT_FALSE(Selected(layer));
    QTest::keyRelease(m_view.get(), Qt::Key_Space);
    EXPECT_FALSE(viewport->property("interactive").toBool());
}

TEST_F(SceneEditorViewTest, ThreeControlWheelStepsZoomByOnePointOneCubed)
{
    ASSERT_TRUE(ShowView());
    const QPointF at(500, 300);
    for (int i = 0; i < 3; ++i) {
        QWheelEvent wheel(at, m_view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
            Qt::ControlModifier, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(m_view.get(), &wheel);
    }
    EXPECT_NEAR(m_editor.scale(), 0.5 * 1.331, 1e-9);
    EXPECT_FALSE(m_root->property("autofit").toBool());

    // Without Control the wheel does not zoom.
    QWheelEvent plain(at, m_view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(m_view.get(), &plain);
    EXPECT_NEAR(m_editor.scale(), 0.5 * 1.331, 1e-9);
}

TEST_F(SceneEditorViewTest, ARightClickIntoEmptyCanvasClearsAndAsksForTheMenu)
{
    SceneObject* layer = AddLayer(QRectF(760, 440, 400, 200));
    ASSERT_TRUE(ShowView());
    Click(Screen(960, 540));
    ASSERT_TRUE(Selected(layer));
    const QPoint empty = Screen(100, 900);
    QTest::mouseClick(m_view.get(), Qt::RightButton, {}, empty);
    EXPECT_FALSE(Selected(layer));
    EXPECT_EQ(appApi()->property("menuRequests").toInt(), 1);
}

TEST_F(SceneEditorViewTest, ASelectedLayerShowsWhiteCornerGripsOnItsSelectionColour)
{
    AddLayer(QRectF(760, 440, 400, 200));
    ASSERT_TRUE(ShowView());
    Click(Screen(960, 540));
    const QImage frame = m_view->grabWindow();
    const QPoint corner = Screen(1160, 640);
    // The 8 x 8 grip: white inside, its 1-pixel border in the selection colour.
    EXPECT_EQ(frame.pixelColor(corner), QColor(Qt::white));
    EXPECT_EQ(frame.pixelColor(corner + QPoint(2, 2)), QColor(Qt::white));
    EXPECT_EQ(frame.pixelColor(corner + QPoint(3, 0)), QColor(0x00, 0x83, 0xCB));
    // The middle of the right side: the 2-pixel edge in the selection colour.
    EXPECT_EQ(frame.pixelColor(Screen(1160, 540)), QColor(0x00, 0x83, 0xCB));
}

TEST_F(SceneEditorViewTest, TheCropButtonsDoneOnlyAfterAChangeAndCancelRestores)
{
    SceneObject* layer = AddLayer(QRectF(760, 440, 400, 200));
    ASSERT_TRUE(ShowView());
    Click(Screen(960, 540));
    ASSERT_TRUE(QMetaObject::invokeMethod(m_root.get(), "_enterCropMode"));
    ASSERT_EQ(m_editor.croppingTarget(), layer);
    auto* buttons = m_root->findChild<QQuickItem*>(QStringLiteral("cropButtonsBase"));
    auto* done = m_root->findChild<QQuickItem*>(QStringLiteral("applyCropButton"));
    auto* cancel = m_root->findChild<QQuickItem*>(QStringLiteral("cancelCropButton"));
    ASSERT_TRUE(buttons && done && cancel);
    EXPECT_TRUE(buttons->isVisible());
    EXPECT_FALSE(done->isEnabled());
    // A vector layer cannot be resized while cropped: its corner brackets
    // are drawn in the disabled colour.
    const QImage frame = m_view->grabWindow();
    EXPECT_EQ(frame.pixelColor(Screen(760, 440) + QPoint(10, 0)), QColor(0x37, 0x37, 0x39));

    layer->setWidth(300);
    EXPECT_TRUE(done->isEnabled());
    layer->setWidth(400);
    EXPECT_FALSE(done->isEnabled());
    layer->setWidth(300);

    const QPointF centre = cancel->mapToScene(QPointF(cancel->width() / 2, cancel->height() / 2));
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, centre.toPoint());
    EXPECT_EQ(m_editor.croppingTarget(), nullptr);
    EXPECT_DOUBLE_EQ(layer->width(), 400);
    EXPECT_FALSE(buttons->isVisible());
}

TEST_F(SceneEditorViewTest, AltOnTheRightGripOfAPictureCropsIt)
{
    SceneObject* layer = AddLayer(QRectF(760, 440, 400, 200));
    layer->initializeImplicitSize(400, 200);
    ASSERT_TRUE(layer->hasImplicitSize());
    ASSERT_TRUE(ShowView());
    Click(Screen(960, 540));

    const QPoint grip = Screen(1160, 540);
    Drag(grip, grip - QPoint(50, 0), Qt::AltModifier);
    EXPECT_EQ(m_editor.croppingTarget(), nullptr);
    EXPECT_TRUE(layer->clip());
    EXPECT_DOUBLE_EQ(layer->x(), 760);
    EXPECT_DOUBLE_EQ(layer->width(), 300);
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Scale"));
    m_undoSystem.undo();
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Crop"));
    m_undoSystem.undo();
    EXPECT_DOUBLE_EQ(layer->width(), 400);
}

TEST_F(SceneEditorViewTest, TheRubberBandIsDrawnInTheSelectionColourWhileDragging)
{
    ASSERT_TRUE(ShowView());
    const QPoint from = Screen(100, 100), to = Screen(500, 400);
    Press(from);
    DragTo(from, to);
    const QImage frame = m_view->grabWindow();
    Release(to);
    EXPECT_EQ(frame.pixelColor(from + QPoint(0, 50)), QColor(0x00, 0x83, 0xCB));
    const QColor fill = frame.pixelColor((from + to) / 2);
    EXPECT_GT(fill.blue(), fill.red() + 30);
}

TEST_F(SceneEditorViewTest, APressSelectsTheFrontLayerAndNeverALockedOne)
{
    // The first row of the layer tree is the front-most layer.
    SceneObject* front = AddLayer(QRectF(800, 450, 400, 200));
    SceneObject* back = AddLayer(QRectF(700, 400, 400, 200));
    SceneObject* locked = AddLayer(QRectF(100, 100, 200, 200));
    locked->setLocked(true);
    ASSERT_TRUE(ShowView());

    Click(Screen(900, 500));
    EXPECT_TRUE(Selected(front));
    EXPECT_FALSE(Selected(back));

    Drag(Screen(200, 200), Screen(200, 200) + QPoint(100, 0), Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(locked->x(), 100);
    EXPECT_FALSE(Selected(locked));
}

TEST_F(SceneEditorViewTest, HoveringAnUnselectedLayerOutlinesIt)
{
    SceneObject* layer = AddLayer(QRectF(760, 440, 400, 200));
    ASSERT_TRUE(ShowView());
    auto* hover = m_root->findChild<QQuickItem*>(QStringLiteral("hoverIndicator"));
    ASSERT_NE(hover, nullptr);
    EXPECT_FALSE(hover->isVisible());
    QTest::mouseMove(m_view.get(), Screen(960, 540));
    EXPECT_EQ(m_editor.hoveredItem(), layer);
    EXPECT_TRUE(hover->isVisible());
    Click(Screen(960, 540));
    EXPECT_FALSE(hover->isVisible());
    QTest::mouseMove(m_view.get(), Screen(100, 900));
    EXPECT_EQ(m_editor.hoveredItem(), nullptr);
}

TEST_F(SceneEditorViewTest, RevealedLayersFlashTenAtATimeAndTheRestWait)
{
    QList<QObject*> layers;
    for (int i = 0; i < 12; ++i)
        layers.append(AddLayer(QRectF(100 * i, 100, 50, 50)));
    ASSERT_TRUE(ShowView());
    auto visibleHighlights = [this] {
        int visible = 0;
        for (QQuickItem* item : FindItems(QStringLiteral("canvasHighlightRect")))
            visible += item->isVisible() ? 1 : 0;
        return visible;
    };
    QJSEngine* engine = qjsEngine(m_root.get());
    QJSValue props = engine->newObject();
    props.setProperty(QStringLiteral("highlight"), false);
    QMetaObject::invokeMethod(appApi(), "revealSceneObjects",
        Q_ARG(QVariant, QVariant::fromValue(layers)), Q_ARG(QVariant, QVariant::fromValue(props)));
    QTest::qWait(120);
    EXPECT_EQ(visibleHighlights(), 0);

    props.setProperty(QStringLiteral("highlight"), true);
    QMetaObject::invokeMethod(appApi(), "revealSceneObjects",
        Q_ARG(QVariant, QVariant::fromValue(layers)), Q_ARG(QVariant, QVariant::fromValue(props)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return visibleHighlights() == 10; }));
    // The last two light up once the first fades have ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return visibleHighlights() == 2; }, 5000));
}

TEST_F(SceneEditorViewTest, ADoubleClickOnAGroupedLayerRevealsThatLayer)
{
    auto* group = static_cast<SceneObject*>(
        m_scene.layers()->AppendItem(CreateLayer(QStringLiteral("Group"))).item.get());
    auto* child
        = static_cast<SceneObject*>(m_scene.layers()
                                        ->InsertItem(CreateLayer(QStringLiteral("Rectangle")),
                                            m_scene.layers()->indexOf(group), 0)
                                        .item.get());
    child->setPosition(QPointF(760, 440));
    child->setSize(QSizeF(400, 200));
    m_taskEnvironment.FastForwardBy(base::Milliseconds(2));
    ASSERT_TRUE(ShowView());

    const QPoint at = Screen(960, 540);
    QTest::mouseMove(m_view.get(), at);
    QTest::mouseDClick(m_view.get(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(Selected(group));
    EXPECT_EQ(appApi()->property("revealed").value<QObject*>(), child);
}

TEST_F(SceneEditorViewTest, ShiftPressedMidDragRebasesSoUndoReturnsThere)
{
    SceneObject* layer = AddLayer(QRectF(760, 440, 400, 200));
    ASSERT_TRUE(ShowView());
    const QPoint start = Screen(960, 540);
    Press(start, Qt::ControlModifier);
    DragTo(start, start + QPoint(40, 0), Qt::ControlModifier);
    const double atShift = layer->x();
    EXPECT_DOUBLE_EQ(atShift, 760 + 80);
    QTest::keyPress(m_view.get(), Qt::Key_Shift, Qt::ControlModifier);
    // Less than the lock's 10 canvas units, so no axis lock re-bases again.
    DragTo(start + QPoint(40, 0), start + QPoint(44, 0), Qt::ControlModifier | Qt::ShiftModifier);
    Release(start + QPoint(44, 0), Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyRelease(m_view.get(), Qt::Key_Shift, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(layer->x(), 760 + 88);
    m_undoSystem.undo();
    EXPECT_DOUBLE_EQ(layer->x(), atShift);
}

TEST_F(SceneEditorViewTest, TheZoomBoxShowsFitOrThePercentage)
{
    ASSERT_TRUE(ShowView());
    auto* zoom = m_root->findChild<QQuickItem*>(QStringLiteral("zoomControls"));
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->property("displayText").toString(), QStringLiteral("Fit"));
    QObject* control = m_root->property("sceneEditorViewControl").value<QObject*>();
    ASSERT_TRUE(QMetaObject::invokeMethod(
        control, "setZoom", Q_ARG(QVariant, 1.5), Q_ARG(QVariant, QVariant())));
    EXPECT_EQ(zoom->property("displayText").toString(), QStringLiteral("150%"));
}

TEST_F(SceneEditorViewTest, ResizingRefitsWhileAutoFitIsOnAndKeepsTheZoomOtherwise)
{
    ASSERT_TRUE(ShowView());
    m_root->setSize(QSizeF(500, 300));
    // min(500 / 2000, 300 / 1160)
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_editor.scale() == 0.25; }));

    QObject* control = m_root->property("sceneEditorViewControl").value<QObject*>();
    ASSERT_TRUE(QMetaObject::invokeMethod(
        control, "setZoom", Q_ARG(QVariant, 1.0), Q_ARG(QVariant, QVariant())));
    m_root->setSize(QSizeF(1000, 600));
    QTest::qWait(400);
    EXPECT_EQ(m_editor.scale(), 1.0);
}

TEST_F(SceneEditorViewTest, NarrowViewsShowCropButtonsAsIconsAboveTheZoomBox)
{
    SceneObject* layer = AddLayer(QRectF(760, 440, 400, 200));
    ASSERT_TRUE(ShowView());
    Click(Screen(960, 540));
    ASSERT_TRUE(QMetaObject::invokeMethod(m_root.get(), "_enterCropMode"));
    ASSERT_EQ(m_editor.croppingTarget(), layer);
    auto* cancel = m_root->findChild<QQuickItem*>(QStringLiteral("cancelCropButton"));
    auto* controls = m_root->findChild<QQuickItem*>(QStringLiteral("viewportControls"));
    auto* zoom = m_root->findChild<QQuickItem*>(QStringLiteral("zoomControls"));
    ASSERT_TRUE(cancel && controls && zoom);
    EXPECT_EQ(cancel->property("text").toString(), QStringLiteral("Cancel"));

    m_root->setWidth(149);
    EXPECT_EQ(cancel->property("text").toString(), QString());
    EXPECT_EQ(zoom->property("displayText").toString(), QStringLiteral("Fit"));
    // Below 400 px the buttons sit above the zoom box.
    EXPECT_LT(controls->y() + controls->height(), zoom->y());

    auto* indicator = zoom->property("indicator").value<QQuickItem*>();
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(
        indicator->property("source").toUrl().toString().contains(QLatin1String("zoom-in")));
    m_root->setWidth(131);
    EXPECT_EQ(zoom->property("displayText").toString(), QString());
    EXPECT_TRUE(
        indicator->property("source").toUrl().toString().contains(QLatin1String("zoom-in")));
}

TEST_F(SceneEditorViewTest, SpreadingTwoFingersZoomsInByARootOfThePinch)
{
    ASSERT_TRUE(ShowView());
    QPointingDevice* touch = QTest::createTouchDevice();
    QPoint a(450, 300), b(550, 300);
    QTest::touchEvent(m_view.get(), touch).press(0, a).press(1, b);
    for (int i = 0; i < 10; ++i) {
        a -= QPoint(10, 0);
        b += QPoint(10, 0);
        QTest::touchEvent(m_view.get(), touch).move(0, a).move(1, b);
    }
    QTest::touchEvent(m_view.get(), touch).release(0, a).release(1, b);
    // Each update multiplies by the 40th root of the pinch so far, so the
    // zoom grows, far less than the fingers spread.
    EXPECT_GT(m_editor.scale(), 0.5);
    EXPECT_LT(m_editor.scale(), 0.5 * 3);
    EXPECT_FALSE(m_root->property("autofit").toBool());
}

TEST_F(SceneEditorViewTest, AVectorLayersGripsWarnWhileItIsCropped)
{
    SceneObject* layer = AddLayer(QRectF(760, 440, 400, 200));
    ASSERT_TRUE(ShowView());
    Click(Screen(960, 540));
    ASSERT_TRUE(QMetaObject::invokeMethod(m_root.get(), "_enterCropMode"));
    ASSERT_EQ(m_editor.croppingTarget(), layer);
    QTest::mouseMove(m_view.get(), Screen(1160, 540));
    QObject* shown = nullptr;
    for (QQuickItem* area : FindItems(QStringLiteral("resizeHandleMouseArea"))) {
        QObject* tip
            = area->parentItem()->findChild<QObject*>(QStringLiteral("resizingDisabledTooltip"));
        if (tip && tip->property("visible").toBool())
            shown = tip;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->property("text").toString(),
        QStringLiteral("Resizing vector layers while cropping is not supported."));

    // The grip does not resize.
    Drag(Screen(1160, 540), Screen(1160, 540) + QPoint(30, 0));
    EXPECT_DOUBLE_EQ(layer->width(), 400);
}

TEST_F(SceneEditorViewTest, InACropACornerTakesPressesOnItsBracketOnly)
{
    SceneObject* layer = AddLayer(QRectF(760, 440, 400, 200));
    layer->initializeImplicitSize(400, 200);
    ASSERT_TRUE(ShowView());
    Click(Screen(960, 540));
    ASSERT_TRUE(QMetaObject::invokeMethod(m_root.get(), "_enterCropMode"));
    ASSERT_EQ(m_editor.croppingTarget(), layer);

    // Inside the bracket's notch the press reaches the move area.
    const QPoint notch = Screen(760, 440) + QPoint(10, 10);
    Drag(notch, notch + QPoint(20, 0), Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(layer->x(), 760 + 40);
    EXPECT_DOUBLE_EQ(layer->width(), 400);
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);

    // On its arm the corner resizes the crop frame.
    const QPoint arm = Screen(800, 440) + QPoint(10, 0);
    Drag(arm, arm + QPoint(20, 0), Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(layer->x(), 800 + 40);
    EXPECT_DOUBLE_EQ(layer->width(), 400 - 40);
}

TEST_F(SceneEditorViewTest, MovingTheEditingFocusToAnotherSceneKeepsTheCrop)
{
    SceneObject* layer = AddLayer(QRectF(760, 440, 400, 200));
    ASSERT_TRUE(ShowView());
    Click(Screen(960, 540));
    ASSERT_TRUE(QMetaObject::invokeMethod(m_root.get(), "_enterCropMode"));
    layer->setWidth(300);
    Scene other { base::UnguessableToken::Create() };
    session()->setProperty("focusedScene", QVariant::fromValue<QObject*>(&other));
    EXPECT_EQ(m_editor.croppingTarget(), nullptr);
    EXPECT_DOUBLE_EQ(layer->width(), 300);
    EXPECT_EQ(m_undoSystem.nextUndoText(), QStringLiteral("Crop"));
    session()->setProperty("focusedScene", QVariant::fromValue<QObject*>(nullptr));
}

TEST_F(SceneEditorViewTest, AnEmptyGroupSelectedAloneShowsNoResizeFrame)
{
    auto* group = static_cast<SceneObject*>(
        m_scene.layers()->AppendItem(CreateLayer(QStringLiteral("Group"))).item.get());
    SceneObject* layer = AddLayer(QRectF(760, 440, 400, 200));
    ASSERT_TRUE(ShowView());
    auto* frame = m_root->findChild<QQuickItem*>(QStringLiteral("resizeControlsContainer"));
    ASSERT_NE(frame, nullptr);
    m_scene.selectionModel()->select(
        m_scene.layers()->indexOf(layer), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(frame->isVisible());
    m_scene.selectionModel()->select(
        m_scene.layers()->indexOf(group), QItemSelectionModel::ClearAndSelect);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(SceneEditorViewTest, ALoneTurnedLayerShowsItsDottedAxisAlignedBox)
{
    SceneObject* layer = AddLayer(QRectF(760, 440, 400, 200));
    SceneObject* other = AddLayer(QRectF(100, 100, 100, 100));
    ASSERT_TRUE(ShowView());
    auto* box = m_root->findChild<QQuickItem*>(QStringLiteral("boundingIndicator"));
    ASSERT_NE(box, nullptr);
    m_scene.selectionModel()->select(
        m_scene.layers()->indexOf(layer), QItemSelectionModel::ClearAndSelect);
    struct Case
    {
        double rotation;
        bool shown;
    };
    for (const Case& c :
        { Case { 45, true }, Case { 90, false }, Case { 270, false }, Case { 30, true } }) {
        layer->setRotation(c.rotation);
        EXPECT_EQ(box->isVisible(), c.shown) << c.rotation;
    }
    EXPECT_EQ(box->property("_box").toRectF(), layer->boundingBox());
    m_scene.selectionModel()->select(m_scene.layers()->indexOf(other), QItemSelectionModel::Select);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(SceneEditorViewTest, ARightClickOnALayerSelectsItAloneAndAsksForTheMenuOnce)
{
    SceneObject* a = AddLayer(QRectF(100, 100, 200, 200));
    SceneObject* b = AddLayer(QRectF(760, 440, 400, 200));
    ASSERT_TRUE(ShowView());
    Click(Screen(200, 200));
    ASSERT_TRUE(Selected(a));
    const QPoint onB = Screen(960, 540);
    QTest::mouseMove(m_view.get(), onB);
    QTest::mouseClick(m_view.get(), Qt::RightButton, Qt::ShiftModifier, onB);
    EXPECT_TRUE(Selected(b));
    EXPECT_FALSE(Selected(a));
    EXPECT_EQ(appApi()->property("menuRequests").toInt(), 1);
}

} // namespace
} // namespace Orvo
