// Copyright Orvo Studio authors.
#include "QmlEngine.h"

#include <memory>

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickImageProvider>
#include <gtest/gtest.h>

#include "FileIconImageProvider.h"

namespace Orvo {
namespace {

class QmlEngineTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!QGuiApplication::instance())
            new QGuiApplication(s_argc, s_argv);
    }

    static inline int s_argc = 1;
    static inline char s_arg0[] = "test";
    static inline char* s_argv[] = { s_arg0, nullptr };
};

TEST_F(QmlEngineTest, EveryAttachedToolTipShowsThroughTheApplicationsOneToolTip)
{
    std::unique_ptr<QmlEngine> engine = QmlEngine::Create();
    QObject* toolTip = engine->property(kSharedToolTipPropertyName).value<QObject*>();
    ASSERT_TRUE(toolTip);
    EXPECT_EQ(toolTip->parent(), engine.get());
    EXPECT_TRUE(toolTip->inherits("QQuickToolTip"));

    QQmlComponent component(engine.get());
    component.setData("import QtQuick\nimport QtQuick.Controls\n"
                      "Window { property QtObject shown: user.ToolTip.toolTip;"
                      " Item { id: user; ToolTip.delay: 0; ToolTip.text: \"Hello\"; ToolTip.visible: true } }",
        QUrl(QStringLiteral("qrc:/test/ToolTipUser.qml")));
    std::unique_ptr<QObject> item(component.create());
    ASSERT_TRUE(item) << component.errorString().toStdString();
    EXPECT_EQ(item->property("shown").value<QObject*>(), toolTip);

    QPointer<QObject> watched = toolTip;
    item.reset();
    engine.reset();
    EXPECT_FALSE(watched);
}

TEST_F(QmlEngineTest, ApplicationModulesResolveThroughTheResources)
{
    std::unique_ptr<QmlEngine> engine = QmlEngine::Create();
    QQmlComponent component(engine.get());
    component.setData("import QtQml\nimport Orvo.UICore\nQtObject {}",
        QUrl(QStringLiteral("qrc:/test/Imports.qml")));
    std::unique_ptr<QObject> root(component.create());
    EXPECT_TRUE(root) << component.errorString().toStdString();
}

TEST_F(QmlEngineTest, FileIconsAreAddressedByTheirEncodedPath)
{
    std::unique_ptr<QmlEngine> engine = QmlEngine::Create();
    auto* provider = dynamic_cast<FileIconImageProvider*>(engine->imageProvider("fileIcon"));
    ASSERT_TRUE(provider);

    struct Case
    {
        const char* id;
        const char* path;
    } cases[] = {
        { "/home/me/My%20Clip.mp4", "/home/me/My Clip.mp4" },
        // The outermost application bundle stands for anything inside it.
        { "/opt/Tools.APP/Inner.app/Contents/x.bin", "/opt/Tools.APP" },
        { "/opt/Inner.app", "/opt/Inner.app" },
        { "relative%2Ffile", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QString path = FileIconImageProvider::PathForId(QString::fromLatin1(c.id));
        if (c.path)
            EXPECT_EQ(path, QString::fromUtf8(c.path));
        else
            EXPECT_EQ(path, "relative/file");
    }
    QSize untouched(-7, -7);
    provider->requestPixmap(QStringLiteral("%2Ftmp"), &untouched, QSize(16, 16));
    EXPECT_EQ(untouched, QSize(-7, -7));
}

void InstallSharedToolTipTwice()
{
    int argc = 1;
    char arg0[] = "test";
    char* argv[] = { arg0, nullptr };
    QGuiApplication application(argc, argv);
    std::unique_ptr<QmlEngine> engine = QmlEngine::Create();
    engine->initializeSharedToolTip();
}

TEST(QmlEngineDeathTest, InstallingTheSharedToolTipTwiceStopsTheProcess)
{
    EXPECT_DEATH(InstallSharedToolTipTwice(),
        "shared tooltip must only be initialized once per QQmlEngine");
}

} // namespace
} // namespace Orvo
