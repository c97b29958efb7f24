// Copyright Orvo Studio authors.
#include "TextSceneObject.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include "PluginTestSupport.h"
#include "base/json/json_reader.h"

namespace Orvo {
namespace {

class TextSceneObjectTest : public test::PluginTest
{
protected:
    QString WriteFile(const QString& name, const QByteArray& content)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
};

TEST_F(TextSceneObjectTest, ANewTextLayerStoresItsNativeKeysBesideTheComponents)
{
    scoped_object_ptr<TextSceneObject> text
        = CreateLayerAs<TextSceneObject>(QStringLiteral("Text"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->name(), "Text");
    base::Value::Dict stored;
    text->storeTo(stored, false);
    EXPECT_EQ(stored.FindInt("version"), 2);
    EXPECT_EQ(stored.FindInt("pixelSize"), 50);
    EXPECT_EQ(*stored.FindString("filePath"), "");
    EXPECT_EQ(stored.FindBool("isTextFromFile"), false);
    EXPECT_EQ(*stored.FindString("text"), "Text");
}

TEST_F(TextSceneObjectTest, OlderStoresAreMigratedIntoPixelSizes)
{
    struct Case
    {
        const char* json;
        int pixelSize;
    };
    const Case cases[] = {
        { R"({"version": 1, "pointSize": 23.5})", 24 },
        { R"({"version": 1, "pointSize": -2.5})", -3 },
        { R"({"version": 1, "pointSize": 12})", 12 },
        { R"({"pointSize": 30, "pixelSize": 40})", 30 },
        { R"({"version": 2, "pointSize": 30})", 50 },
        { R"({"version": 3, "pointSize": 30})", 50 },
        { R"({"version": 2, "pixelSize": 50.0})", 50 },
    };
    for (const Case& c : cases) {
        scoped_object_ptr<TextSceneObject> text
            = CreateLayerAs<TextSceneObject>(QStringLiteral("Text"));
        text->restoreFrom(
            test::RecordingRestoreContext::Create(), *base::JSONReader::ReadDict(c.json));
        EXPECT_EQ(text->pixelSize(), c.pixelSize) << c.json;
    }
}

TEST_F(TextSceneObjectTest, OnlyLocalRegularTextFilesAreRead)
{
    const QString notes = WriteFile(QStringLiteral("notes.txt"), "hello");
    const QString key = WriteFile(QStringLiteral("id_rsa"), "secret");
    const QString link = m_dir.filePath(QStringLiteral("looks.txt"));
    ASSERT_TRUE(QFile::link(key, link));
    const QString fifo = MakeFifo(QStringLiteral("pipe.txt"));
    const QString large
        = MakeFileOfSize(QStringLiteral("large.md"), TextSceneObject::kMaxTextFileSize + 1);
    ASSERT_FALSE(fifo.isEmpty() || large.isEmpty());
    struct Case
    {
        QString path;
        bool readable;
    };
    const Case cases[] = {
        { notes, true },
        { QUrl::fromLocalFile(notes).toString(), true },
        { key, false },
        { link, false },
        { fifo, false },
        { large, false },
        { m_dir.path(), false },
        { QStringLiteral("relative.txt"), false },
        { QStringLiteral("https://example.com/notes.txt"), false },
        { QStringLiteral("qrc:///Orvo/notes.txt"), false },
    };
    scoped_object_ptr<TextSceneObject> text
        = CreateLayerAs<TextSceneObject>(QStringLiteral("Text"));
    text->setIsTextFromFile(true);
    for (const Case& c : cases) {
        text->setFilePath(c.path);
        EXPECT_EQ(!text->readableFilePath().isEmpty(), c.readable) << c.path.toStdString();
    }
    // The component shows the file's text only when the file passes.
    text->setFilePath(notes);
    EXPECT_EQ(text->property("fileText").toString(), "hello");
    text->setFilePath(link);
    EXPECT_EQ(text->property("fileText").toString(), "");

    // The path is kept either way, and the layer is named after its file.
    text->setFilePath(key);
    base::Value::Dict stored;
    text->storeTo(stored, false);
    EXPECT_EQ(*stored.FindString("filePath"), key.toStdString());
    text->setFilePath(notes);
    EXPECT_EQ(text->defaultBaseName(), "notes.txt");
    text->setIsTextFromFile(false);
    EXPECT_TRUE(text->readableFilePath().isEmpty());
    EXPECT_EQ(text->defaultBaseName(), "Text");
}

} // namespace
} // namespace Orvo
