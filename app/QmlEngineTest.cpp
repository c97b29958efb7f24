// Copyright Orvo Studio authors.
#include "QmlEngine.h"

#include <memory>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickImageProvider>
#include <QtQuick/private/qquickimagebase_p.h>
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
    // ToolTip is a QML file of the module: only its qmldir, found under
    // qrc:/Orvo/UICore, names it.
    component.setData("import Orvo.UICore\nToolTip {}", QUrl(QStringLiteral("file:///nowhere/Imports.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    EXPECT_TRUE(root->inherits("QQuickToolTip"));
}

// What QML writes after "image://fileIcon/".
QString EncodedId(const QString& path)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
}

TEST_F(QmlEngineTest, FileIconsAreThoseOfTheOutermostExistingBundle)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("My Tools.APP/Contents/Inner.app/Contents")));
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Plain/Contents")));

    struct Case
    {
        const char* path;
        const char* target;
    } cases[] = {
        // Escapes are decoded first; the suffix counts in any case.
        { "My Tools.APP/Contents/tool", "My Tools.APP" },
        // A bundle inside a bundle shows the outer one.
        { "My Tools.APP/Contents/Inner.app/Contents/x.bin", "My Tools.APP" },
        { "Plain/Contents/x.bin", "Plain/Contents/x.bin" },
        // Named like a bundle but not on disk: the file itself.
        { "Ghost.app/Contents/x.bin", "Ghost.app/Contents/x.bin" },
        { "My Tools.APP", "My Tools.APP" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = root + QLatin1Char('/') + QString::fromUtf8(c.path);
        EXPECT_EQ(FileIconImageProvider::PathForId(EncodedId(path)).toStdString(),
            (root + QLatin1Char('/') + QString::fromUtf8(c.target)).toStdString());
    }
}

TEST_F(QmlEngineTest, AQmlImageOfAFileShowsTheIconOfItsBundle)
{
    std::unique_ptr<QmlEngine> engine = QmlEngine::Create();
    auto* provider = dynamic_cast<FileIconImageProvider*>(engine->imageProvider("fileIcon"));
    ASSERT_TRUE(provider);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Non-ASCII names reach the provider already decoded by Qt Quick.
    const QString bundle = dir.path() + QStringLiteral("/Vidéos 日本.app");
    ASSERT_TRUE(QDir().mkpath(bundle + QStringLiteral("/Contents")));
    const QString file = bundle + QStringLiteral("/Contents/notes.txt");
    {
        QFile text(file);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("notes\n");
    }
    QSize untouched(-7, -7);
    const QImage bundleIcon = provider->requestPixmap(EncodedId(bundle), &untouched, QSize(16, 16)).toImage();
    EXPECT_EQ(untouched, QSize(-7, -7));
    ASSERT_EQ(bundleIcon.size(), QSize(16, 16));
    // The text file's own icon, which a route that lost the bundle would show.
    const QImage textIcon = QIcon::fromTheme(QStringLiteral("text-x-generic")).pixmap(16, 16).toImage();
    ASSERT_FALSE(textIcon.isNull());
    ASSERT_NE(bundleIcon, textIcon);

    QQmlComponent component(engine.get());
    component.setData("import QtQuick\nImage { sourceSize.width: 16; sourceSize.height: 16;"
                      " property string path; source: \"image://fileIcon/\" + encodeURIComponent(path) }",
        QUrl(QStringLiteral("qrc:/test/FileIconUser.qml")));
    std::unique_ptr<QObject> image(component.createWithInitialProperties({ { "path", file } }));
    ASSERT_TRUE(image) << component.errorString().toStdString();
    auto* imageItem = qobject_cast<QQuickImageBase*>(image.get());
    ASSERT_TRUE(imageItem);
    EXPECT_EQ(imageItem->status(), QQuickImageBase::Ready);
    EXPECT_EQ(imageItem->image(), bundleIcon);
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
