// Copyright Orvo Studio authors.
#include "FileUtils.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/test/scoped_log_capture.h"

namespace {

using ::testing::HasSubstr;

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString PngDataUrl()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

TEST(FileUtilsTest, FileInfoResolvesPathsFileUrlsAndResources)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a b.txt"));
    WriteFile(path, "hello");

    EXPECT_FALSE(FileUtils::GetFileInfo(QString()).exists());
    EXPECT_TRUE(FileUtils::GetFileInfo(path).exists());
    EXPECT_EQ(FileUtils::GetFileInfo(QUrl::fromLocalFile(path).toString()).absoluteFilePath(), path);
    EXPECT_EQ(FileUtils::GetFileInfo(QUrl::fromLocalFile(path).toString()).size(), 5);

    // The module's own descriptor is a resource of the framework.
    const QFileInfo resource = FileUtils::GetFileInfo(QStringLiteral("qrc:/Orvo/Utils/Native/qmldir"));
    EXPECT_TRUE(resource.exists());
    EXPECT_TRUE(resource.filePath().startsWith(QLatin1Char(':')));
}

TEST(FileUtilsTest, FileInfoOfAWebAddressThrowsIntoQmlAndDoesNotExist)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Orvo.Utils.Native as Utils
        QtObject {
            property string error
            property bool exists: true
            Component.onCompleted: {
                try { exists = Utils.FileUtils.getFileInfo("https://example.org/a.png").exists }
                catch (e) { error = e.message }
            }
        })", QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("error").toString(),
        QStringLiteral("Expected absolute path, relative path, or URL with file:// scheme. Path "
                       "https://example.org/a.png is invalid."));
}

TEST(FileUtilsTest, ReadsAtMostTheFirst65536CharactersAndWarnsAboutLargerFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    WriteFile(path, QByteArray(100000, 'x'));
    base::test::ScopedLogCapture log(base::test::ScopedLogCapture::Part::kMessageTrimmed);

    EXPECT_EQ(FileUtils::ReadTextFile(QUrl::fromLocalFile(path)).size(), 65536);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("exceeds max read size (actual size: 100000)"));

    EXPECT_EQ(FileUtils::ReadTextFile(QUrl()), QString());
    EXPECT_EQ(FileUtils::ReadTextFile(QUrl::fromLocalFile(dir.filePath(QStringLiteral("none")))), QString());
    EXPECT_THAT(log.lines().back(), HasSubstr("failed to open."));
}

TEST(FileUtilsTest, WriteDataUrlCreatesFoldersAndRefusesBadPayloadsWithoutCreatingAnything)
{
    QTemporaryDir dir;
    FileUtils utils;
    const QString nested = dir.filePath(QStringLiteral("x/y/card.png"));
    EXPECT_TRUE(utils.writeDataUrl(nested, PngDataUrl()));
    EXPECT_FALSE(QImage(nested).isNull());

    const struct {
        const char* dataUrl;
        const char* warning;
    } kBad[] = {
        { "data:image/png;base64,AAA*", "writeDataUrl: invalid base64 payload" },
        { "data:image/png;base64,", "writeDataUrl: invalid base64 payload" },
        { "image/png;base64,AAAA", "writeDataUrl: not a base64 data URL" },
        { "data:image/png,AAAA", "writeDataUrl: not a base64 data URL" },
    };
    for (const auto& c : kBad) {
        SCOPED_TRACE(c.dataUrl);
        base::test::ScopedLogCapture log(base::test::ScopedLogCapture::Part::kMessageTrimmed);
        const QString target = dir.filePath(QStringLiteral("never/made.png"));
        EXPECT_FALSE(utils.writeDataUrl(target, QString::fromLatin1(c.dataUrl)));
        EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("never"))).exists());
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines()[0], c.warning);
    }
}

TEST(FileUtilsTest, CopyDataUrlImageLeavesTheClipboardAloneForBytesThatAreNoImage)
{
    FileUtils utils;
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    EXPECT_FALSE(utils.copyDataUrlImage(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(QByteArray("plain text").toBase64())));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    EXPECT_TRUE(utils.copyDataUrlImage(PngDataUrl()));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(4, 3));
}

} // namespace
