// Copyright Orvo Studio authors.
#include "QuickSceneRenderer.h"

#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Model/Animation.h"
#include "Model/Effect.h"
#include "Model/EffectsModel.h"
#include "Model/Scene.h"
#include "Model/ScenesModel.h"
#include "PluginTestSupport.h"
#include "Render/OSRRender.h"
#include "Render/RenderThread.h"
#include "Render/SceneViewRepeater.h"

namespace Orvo {
namespace {

class QuickSceneRendererTest : public test::PluginTest
{
protected:
    void TearDown() override { m_renderer = nullptr; }

    // The repeaters of the canvas's switcher that show their scene.
    QList<Item*> shownScenes(QuickSceneRenderer& canvas)
    {
        QList<Item*> shown;
        for (SceneViewRepeater* repeater : canvas.viewItem()->findChildren<SceneViewRepeater*>()) {
            if (repeater->isVisible())
                shown << repeater->item();
        }
        return shown;
    }

    ScenesModel m_scenes { QSizeF(96, 54), base::BindRepeating([] {}), nullptr, nullptr };
    scoped_refptr<OSRRender> m_renderer = OSRRender::Create(RenderThread::GetInstance()->task_runner());
    const streamcore::FrameSourceID m_source = streamcore::FrameSourceID::Create();
};

TEST_F(QuickSceneRendererTest, TheCanvasShowsTheSceneItIsGivenAndFollowsTheNextOne)
{
    Scene* first = m_scenes.InsertAtImpl(0, m_scenes.CreateScene(base::UnguessableToken::Create()));
    oqk::scoped_qptr<QuickSceneRenderer> canvas
        = QuickSceneRenderer::Create(&m_engine, m_renderer, &m_scenes, m_source);
    ASSERT_TRUE(canvas->viewItem());
    EXPECT_EQ(canvas->viewItem()->parentItem(), m_renderer->view()->getContentItem());
    EXPECT_EQ(QQmlProperty::read(canvas->viewItem(), QStringLiteral("stingerAudioTrackName")).toString(),
        "Main Stinger");
    EXPECT_EQ(QQmlProperty::read(canvas->viewItem(), QStringLiteral("stingerAudioTrackKey")).toString(),
        "stinger.main");
    QSignalSpy sceneChanged(canvas.get(), &QuickSceneRenderer::sceneChanged);
    canvas->setScene(first);
    EXPECT_EQ(sceneChanged.count(), 1);
    EXPECT_EQ(canvas->scene(), first);
    EXPECT_EQ(canvas->viewItem()->size(), QSizeF(96, 54));
    EXPECT_EQ(shownScenes(*canvas), QList<Item*> { first });

    // A scene added later gets its views too, shown once it is picked.
    Scene* second = m_scenes.InsertAtImpl(1, m_scenes.CreateScene(base::UnguessableToken::Create()));
    EXPECT_EQ(shownScenes(*canvas), QList<Item*> { first });
    canvas->setScene(second);
    EXPECT_EQ(sceneChanged.count(), 2);
    EXPECT_EQ(shownScenes(*canvas), QList<Item*> { second });
}

TEST_F(QuickSceneRendererTest, ATransitionWhoseEffectsTakeNoInputsCuts)
{
    Scene* first = m_scenes.InsertAtImpl(0, m_scenes.CreateScene(base::UnguessableToken::Create()));
    Scene* second = m_scenes.InsertAtImpl(1, m_scenes.CreateScene(base::UnguessableToken::Create()));
    first->addTransitionToOverride(second);
    auto* fade = first->transitionToOverrides()->value(second->idString()).value<Animation*>();
    ASSERT_TRUE(fade);
    fade->setDuration(10000);
    fade->effects()->Append(Effect::CreateWithType(state::EffectType::CompositeFade, {}));
    oqk::scoped_qptr<QuickSceneRenderer> canvas
        = QuickSceneRenderer::Create(&m_engine, m_renderer, &m_scenes, m_source);
    canvas->setScene(first);
    canvas->setScene(second);
    // Shown at once, not after the fade's ten seconds with an empty canvas.
    EXPECT_EQ(shownScenes(*canvas), QList<Item*> { second });
}

TEST_F(QuickSceneRendererTest, AClearedSceneKeepsTheSizeAndNoLongerFollowsIt)
{
    Scene* scene = m_scenes.InsertAtImpl(0, m_scenes.CreateScene(base::UnguessableToken::Create()));
    oqk::scoped_qptr<QuickSceneRenderer> canvas
        = QuickSceneRenderer::Create(&m_engine, m_renderer, &m_scenes, m_source);
    canvas->setScene(scene);
    EXPECT_EQ(canvas->viewItem()->width(), 96);
    scene->setWidth(80);
    EXPECT_EQ(scene->width(), 80);
    EXPECT_EQ(canvas->viewItem()->width(), 80);
    canvas->setScene(nullptr);
    EXPECT_EQ(canvas->scene(), nullptr);
    scene->setWidth(64);
    EXPECT_EQ(canvas->viewItem()->width(), 80);
}

} // namespace
} // namespace Orvo
