// Copyright Orvo Studio authors.
#include "TextFromFile.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/test/scoped_log_capture.h"

namespace Orvo {
namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(TextFromFileTest, FollowsTheFileAndCutsItAt8192Characters)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("caption.txt"));
    WriteFile(path, "first");
    TextFromFile text;
    text.setFilePath(path);
    EXPECT_TRUE(text.fileExists());
    EXPECT_EQ(text.text(), QStringLiteral("first"));

    base::test::ScopedLogCapture log(base::test::ScopedLogCapture::Part::kMessageTrimmed);
    QSignalSpy changed(&text, &TextFromFile::textChanged);
    WriteFile(path, QByteArray(9000, 'y'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return text.text().size() == 8192; }));
    EXPECT_THAT(log.lines(), ::testing::Contains(::testing::HasSubstr("exceeds max read size (actual size: 9000)")));

    QFile::remove(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !text.fileExists(); }));
    EXPECT_EQ(text.text(), QString());
}

TEST(TextFromFileTest, AMissingFileKeepsThePreviousText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    WriteFile(path, "kept");
    TextFromFile text;
    text.setFilePath(path);
    QSignalSpy exists(&text, &TextFromFile::fileExistsChanged);

    text.setFilePath(dir.filePath(QStringLiteral("missing.txt")));
    EXPECT_FALSE(text.fileExists());
    EXPECT_EQ(exists.count(), 1);
    EXPECT_EQ(text.text(), QStringLiteral("kept"));
}

} // namespace
} // namespace Orvo
