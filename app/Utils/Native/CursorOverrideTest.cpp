// Copyright Orvo Studio authors.
#include "CursorOverride.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmapCache>
#include <QtQuick/QQuickItem>
#include <gtest/gtest.h>

namespace {

TEST(CursorOverrideTest, AnglesAreSnappedAndKeyed)
{
    struct Case
    {
        qreal rotation;
        int roundToNearest;
        qreal angle;
        const char* keyAngle;
    } cases[] = {
        { -30, 1, 330, "330" },
        { 359.6, 1, 360, "360" },
        { 12.5, 0, 12.5, "12.5000" },
        { 12.5, 1, 13, "13" }, // Halves go up.
        { 7.4, 15, 0, "0" },
        { 7.5, 15, 15, "15" },
        { 725, 1, 5, "5" },
        { -725, 0, 355, "355.0000" },
    };
    for (const Case& c : cases) {
        const qreal angle = CursorOverride::SnappedAngle(c.rotation, c.roundToNearest);
        EXPECT_DOUBLE_EQ(angle, c.angle) << c.rotation;
        EXPECT_EQ(
            CursorOverride::CacheKey(angle, c.roundToNearest, ":/icons/resize.svg").toStdString(),
            std::string(c.keyAngle) + "|:/icons/resize.svg");
    }
}

TEST(CursorOverrideTest, ResourceAndFileUrlsNameLoadableFiles)
{
    EXPECT_EQ(CursorOverride::IconPath(QUrl("qrc:///icons/rotate.svg")), ":/icons/rotate.svg");
    EXPECT_EQ(CursorOverride::IconPath(QUrl("qrc:/icons/rotate.svg")), ":/icons/rotate.svg");
    EXPECT_EQ(CursorOverride::IconPath(QUrl::fromLocalFile("/tmp/rotate.png")), "/tmp/rotate.png");
}

class CursorOverrideItemTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QImage image(
            CursorOverride::kCursorSize, CursorOverride::kCursorSize, QImage::Format_ARGB32);
        image.fill(Qt::red);
        path = dir.filePath("cursor.png");
        ASSERT_TRUE(image.save(path));
        QPixmapCache::clear();
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(CursorOverrideItemTest, ItemCursorIsDrawnRotatedAndCachedWithItsUnrotatedForm)
{
    CursorOverride cursors;
    QQuickItem item;

    cursors.setItemCursor(&item, QUrl::fromLocalFile(path), -30);

    QPixmap cached;
    EXPECT_TRUE(QPixmapCache::find("330|" + path, &cached));
    EXPECT_GT(cached.width(), CursorOverride::kCursorSize);
    QPixmap unrotated;
    EXPECT_TRUE(QPixmapCache::find("0|" + path, &unrotated));
    EXPECT_EQ(unrotated.size(), QSize(CursorOverride::kCursorSize, CursorOverride::kCursorSize));
    EXPECT_EQ(item.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(item.cursor().pixmap().size(), cached.size());
    EXPECT_EQ(item.cursor().hotSpot(), QPoint(cached.width() / 2, cached.height() / 2));

    cursors.setItemCursor(&item, QUrl::fromLocalFile(path), 0, QPointF(3.9, 4.2));
    EXPECT_EQ(item.cursor().hotSpot(), QPoint(3, 4));

    cursors.unsetItemCursor(&item);
    EXPECT_EQ(item.cursor().shape(), Qt::ArrowCursor);
    cursors.setItemCursor(nullptr, QUrl::fromLocalFile(path));
    cursors.unsetItemCursor(nullptr);
}

TEST(CursorOverrideTest, HidingFollowsTheLastWrite)
{
    CursorOverride cursors;
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);

    cursors.setHidden(true);
    cursors.setHidden(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    EXPECT_TRUE(cursors.hidden());

    cursors.setHidden(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "shown again after one write";
    EXPECT_FALSE(cursors.hidden());
}

TEST(CursorOverrideTest, WritingHiddenEndsABinding)
{
    CursorOverride cursors;
    QProperty<bool> source(false);
    cursors.bindableHidden().setBinding([&] { return source.value(); });
    source.setValue(true);
    EXPECT_TRUE(cursors.hidden());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr) << "a binding hides the cursor too";

    cursors.setHidden(false);
    source.setValue(true);
    EXPECT_FALSE(cursors.hidden());
    EXPECT_FALSE(cursors.bindableHidden().hasBinding());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(CursorOverrideTest, OverrideCursorsStack)
{
    CursorOverride cursors;
    cursors.overrideCursor(Qt::SizeAllCursor);
    cursors.overrideCursor(Qt::CrossCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    cursors.restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
    cursors.restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
