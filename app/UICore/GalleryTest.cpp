// Copyright Orvo Studio authors.
// The gallery of every control, grabbed on the software scene graph under the
// test's own display and compared with the committed reference picture.
// ORVO_UPDATE_GALLERY_REFERENCE=1 writes a new reference instead (check it by
// eye before committing it).

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "base/test/expect_in_child.h"

namespace Orvo {
namespace {

constexpr char kGallery[] = ORVO_UICORE_SOURCE_DIR "/gallery/Gallery.qml";
constexpr char kReference[] = ORVO_UICORE_SOURCE_DIR "/gallery/gallery-reference.png";
// Anti-aliased edges and glyphs may round differently: a channel may differ
// by this much, and this share of pixels may differ by more.
constexpr int kChannelTolerance = 8;
constexpr double kDifferingShare = 0.002;

// The share of pixels of `actual` that differ from `expected` by more than
// the channel tolerance; 1 when the sizes differ.
double DifferingShare(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return 1;
    qint64 differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const auto* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            if (std::abs(qRed(a[x]) - qRed(e[x])) > kChannelTolerance
                || std::abs(qGreen(a[x]) - qGreen(e[x])) > kChannelTolerance
                || std::abs(qBlue(a[x]) - qBlue(e[x])) > kChannelTolerance)
                ++differing;
        }
    }
    return double(differing) / (double(actual.width()) * actual.height());
}

QImage GrabGallery()
{
    QQuickWindow::setSceneGraphBackend(QStringLiteral("software"));
    static int argc = 1;
    static char name[] = "gallery_test";
    static char* argv[] = { name, nullptr };
    QGuiApplication application(argc, argv);
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.setSource(QUrl::fromLocalFile(QString::fromUtf8(kGallery)));
    if (view.status() != QQuickView::Ready) {
        for (const QQmlError& error : view.errors())
            ADD_FAILURE() << error.toString().toStdString();
        return {};
    }
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return {};
    // Let images and the tooltip settle before the grab.
    QTest::qWait(300);
    return view.grabWindow().convertToFormat(QImage::Format_RGB32);
}

TEST(GalleryTest, MatchesTheReferencePicture)
{
    EXPECT_IN_CHILD({
        const QImage actual = GrabGallery();
        CHILD_EXPECT(!actual.isNull());
        if (qEnvironmentVariableIntValue("ORVO_UPDATE_GALLERY_REFERENCE") == 1) {
            CHILD_EXPECT(actual.save(QString::fromUtf8(kReference)));
        } else {
            const QImage expected
                = QImage(QString::fromUtf8(kReference)).convertToFormat(QImage::Format_RGB32);
            CHILD_EXPECT(!expected.isNull());
            const double share = DifferingShare(actual, expected);
            if (share > kDifferingShare) {
                const QString failed = QDir::temp().filePath(QStringLiteral("gallery-actual.png"));
                actual.save(failed);
                fprintf(stderr, "%.4f of the pixels differ; the grab is in %s\n", share,
                    qPrintable(failed));
            }
            CHILD_EXPECT(share <= kDifferingShare);
        }
    });
}

} // namespace
} // namespace Orvo
