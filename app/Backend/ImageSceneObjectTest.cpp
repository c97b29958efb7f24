// Copyright Orvo Studio authors.
#include "ImageSceneObject.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickImageProvider>
#include <QtQuick/QQuickItem>

#include "ImageProvider.h"
#include "PluginTestSupport.h"

namespace Orvo {
namespace {

class ImageSceneObjectTest : public test::PluginTest
{
};

TEST_F(ImageSceneObjectTest, NamedAfterItsFileAndStoredWithItsSource)
{
    scoped_object_ptr<ImageSceneObject> image
        = CreateLayerAs<ImageSceneObject>(QStringLiteral("Image"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->defaultBaseName(), "Image");
    image->setSource(QStringLiteral("file:///Users/x/Pictures/logo.png"));
    EXPECT_EQ(image->defaultBaseName(), "logo.png");
    base::Value::Dict stored;
    image->storeTo(stored, true);
    EXPECT_EQ(*stored.FindString("source"), "file:///Users/x/Pictures/logo.png");
    EXPECT_TRUE(stored.FindString("id"));

    // A missing key keeps the source; a missing file is kept and reported.
    image->restoreFrom(test::RecordingRestoreContext::Create(), base::Value::Dict());
    EXPECT_EQ(image->source(), "file:///Users/x/Pictures/logo.png");
    stored.Remove("id");
    image->restoreFrom(test::RecordingRestoreContext::Create(), stored);
    EXPECT_EQ(image->lastError().name, "Image source missing");
    EXPECT_EQ(image->source(), "file:///Users/x/Pictures/logo.png");
}

TEST_F(ImageSceneObjectTest, OnlyLocalRegularFilesWithinTheCapAreLoaded)
{
    const QString picture = m_dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(QImage(4, 4, QImage::Format_ARGB32).save(picture));
    const QString fifo = MakeFifo(QStringLiteral("pipe.png"));
    const QString large
        = MakeFileOfSize(QStringLiteral("large.png"), ImageSceneObject::kMaxImageFileSize + 1);
    ASSERT_FALSE(fifo.isEmpty() || large.isEmpty());
    struct Case
    {
        QString source;
        bool loadable;
    };
    const Case cases[] = {
        { QUrl::fromLocalFile(picture).toString(), true },
        { QStringLiteral("qrc:///Orvo/SceneEditor/Plugins/OrvoStudio/icons/orvo_plugin_icon.svg"),
            true },
        { QUrl::fromLocalFile(fifo).toString(), false },
        { QUrl::fromLocalFile(large).toString(), false },
        { QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("absent.png"))).toString(), false },
        { QStringLiteral("file:///dev/zero"), false },
        { QStringLiteral("https://example.com/a.png"), false },
        { picture, false }, // a bare path is no URL the image item takes
    };
    scoped_object_ptr<ImageSceneObject> image
        = CreateLayerAs<ImageSceneObject>(QStringLiteral("Image"));
    for (const Case& c : cases) {
        image->setSource(c.source);
        EXPECT_EQ(!image->displaySource().isEmpty(), c.loadable) << c.source.toStdString();
    }
}

TEST_F(ImageSceneObjectTest, ProviderServesEachNewPictureUnderANewUrl)
{
    QQmlComponent component(&m_engine);
    component.setData("import QtQuick\nimport Orvo.Backend\nItem {\n"
                      "  property alias provider: provider\n"
                      "  property string source\n"
                      "  ImageProvider { id: provider }\n}\n",
        QUrl(QStringLiteral("qrc:/test/ProviderTest.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto* provider = root->property("provider").value<ImageProvider*>();
    ASSERT_TRUE(provider);
    provider->setImage(QImage(2, 2, QImage::Format_ARGB32));
    EXPECT_TRUE(root->property("source").toString().isEmpty());
    provider->setImageComponent(root.get());
    QImage picture(3, 5, QImage::Format_ARGB32);
    for (int i = 0; i < 3; ++i)
        provider->setImage(picture);
    EXPECT_EQ(root->property("source").toString(),
        QStringLiteral("image://%1/2").arg(provider->providerName()));
    QQuickImageProvider* served
        = static_cast<QQuickImageProvider*>(m_engine.imageProvider(provider->providerName()));
    ASSERT_TRUE(served);
    QSize size;
    EXPECT_EQ(served->requestImage(QStringLiteral("anything"), &size, {}).size(), QSize(3, 5));
    EXPECT_EQ(size, QSize(3, 5));
}

} // namespace
} // namespace Orvo
