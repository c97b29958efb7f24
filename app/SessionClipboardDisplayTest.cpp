// Copyright Orvo Studio authors.
// Copy and paste between two running instances through the X11 clipboard.

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include "Model/GroupSceneObject.h"
#include "Model/ItemSelectionModel.h"
#include "Model/EffectsModel.h"
#include "SessionLayerTestSupport.h"
#include "base/json/json_reader.h"

namespace Orvo {
namespace {

class SessionClipboardDisplayTest : public test::SessionLayerTest
{
protected:
    SessionClipboardDisplayTest()
        : SessionLayerTest(Platform::kDisplayWhenPresent)
    {
    }
};

TEST_F(SessionClipboardDisplayTest, AGroupCopiedHereIsPastedByASecondInstance)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display";
    Scene* scene = AddScene();
    auto* group = qobject_cast<GroupSceneObject*>(AddLayer(scene, QStringLiteral("Group")));
    AddLayer(group, QStringLiteral("Rectangle"), { 100, 100, 300, 200 });
    SceneObject* text = AddLayer(group, QStringLiteral("Text"), { 500, 400, 200, 80 });
    text->effects()->addEffectById(QJSValue(1));
    Settle();
    scene->selectionModel()->select(
        scene->layers()->indexOf(group), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    session().copy(scene);

    // The peer reads the clipboard from this process, which must keep
    // answering the X server while it waits.
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("pasted.json"));
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedChannels);
    QSignalSpy finished(&peer, &QProcess::finished);
    peer.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orvo-clipboard-paste-peer"),
        { output });
    ASSERT_TRUE(peer.waitForStarted());
    while (finished.isEmpty())
        finished.wait(1000);
    ASSERT_EQ(peer.exitCode(), 0);

    QFile file(output);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::optional<base::Value::Dict> pasted = base::JSONReader::ReadDict(file.readAll().toStdString());
    ASSERT_TRUE(pasted);
    const base::Value::List* layers = pasted->FindList("layers");
    ASSERT_TRUE(layers);
    ASSERT_EQ(layers->size(), 1u);
    base::Value::Dict layer = layers->front().GetDict().Clone();
    // Identifiers are new at every depth; everything else is equal.
    ASSERT_TRUE(layer.FindString("id"));
    EXPECT_NE(*layer.FindString("id"), group->id().ToString());
    const base::Value::List* children = layer.FindList("childItems");
    ASSERT_TRUE(children);
    ASSERT_EQ(children->size(), 2u);
    const QList<Item*> originals = scene->layers()->allChildren(group);
    for (size_t i = 0; i < 2; ++i) {
        const std::string* childId = (*children)[i].GetDict().FindString("id");
        ASSERT_TRUE(childId);
        EXPECT_NE(*childId, originals[static_cast<int>(i)]->id().ToString());
    }
    base::Value::Dict withoutIds = StoredWithoutIds(*group);
    layer.Remove("id");
    for (base::Value& child : *layer.FindList("childItems")) {
        child.GetDict().Remove("id");
        if (base::Value::List* effects = child.GetDict().FindList("effects")) {
            for (base::Value& effect : *effects)
                effect.GetDict().Remove("id");
        }
    }
    EXPECT_EQ(layer, withoutIds);
}

} // namespace
} // namespace Orvo
