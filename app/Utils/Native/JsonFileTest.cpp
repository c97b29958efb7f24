// Copyright Orvo Studio authors.
#include "JsonFile.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariantMap>
#include <gtest/gtest.h>

namespace {

TEST(JsonFileTest, WritesIndentedJsonAndReadsItBack)
{
    QTemporaryDir dir;
    JsonFile file;
    file.setSource(QUrl::fromLocalFile(dir.filePath(QStringLiteral("layout.json"))));
    ASSERT_TRUE(file.write(QVariantMap { { QStringLiteral("width"), 280 } }));
    QFile raw(dir.filePath(QStringLiteral("layout.json")));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(raw.readAll(), QByteArray("{\n    \"width\": 280\n}\n"));
    EXPECT_EQ(file.read().toMap().value(QStringLiteral("width")).toInt(), 280);
}

TEST(JsonFileTest, RefusalsSetTheirErrorText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.json"));
    JsonFile file;
    file.setSource(QUrl::fromLocalFile(path));

    EXPECT_FALSE(file.write(QVariantMap()));
    EXPECT_EQ(file.error(), QStringLiteral("empty data"));
    EXPECT_FALSE(file.write(42.5));
    EXPECT_EQ(file.error(), QStringLiteral("cannot convert 'double' to JSON document"));

    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write("{\"a\": 1,}");
    raw.close();
    EXPECT_FALSE(file.read().isValid());
    const QString parseError = file.error();
    EXPECT_TRUE(parseError.startsWith(QStringLiteral("invalid JSON file '"))) << parseError.toStdString();
    EXPECT_TRUE(parseError.endsWith(QStringLiteral(" at offset 9"))) << parseError.toStdString();
    // A later success leaves the last error in place.
    EXPECT_TRUE(file.write(QVariantList { 1 }));
    EXPECT_EQ(file.error(), parseError);

    JsonFile web;
    web.setSource(QUrl(QStringLiteral("https://example.org/a.json")));
    EXPECT_FALSE(web.read().isValid());
    EXPECT_EQ(web.error(), QStringLiteral("empty name"));
    EXPECT_FALSE(web.write(QVariantList { 1 }));
}

TEST(JsonFileTest, CopyRefusesToReplaceAnExistingFile)
{
    QTemporaryDir dir;
    JsonFile file(dir.filePath(QStringLiteral("a.json")), nullptr);
    ASSERT_TRUE(file.write(QVariantList { 1 }));
    EXPECT_TRUE(file.copy(dir.filePath(QStringLiteral("b.json"))));
    EXPECT_FALSE(file.copy(dir.filePath(QStringLiteral("b.json"))));
    EXPECT_EQ(file.relativeFilePath(dir.path()), QStringLiteral("a.json"));
    EXPECT_TRUE(file.remove());
    EXPECT_FALSE(file.exists());
}

} // namespace
