// Copyright Orvo Studio authors.
#include "Render/ScreenshotEncoding.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "include/core/SkImageInfo.h"
#include "include/core/SkPixmap.h"
#include "media/base/video_frame.h"
#include "streamcore/frame_tracker.h"

namespace Orvo {
namespace {

// A frame of `format` whose first plane is filled with `fill` bytes
// repeating (one pixel's bytes for the RGB formats).
scoped_refptr<media::VideoFrame> MakeFrame(
    media::VideoPixelFormat format, gfx::Size size, std::vector<uint8_t> fill)
{
    auto frame = media::VideoFrame::CreateFrame(format, size, gfx::Rect(size), size, {});
    for (int y = 0; y < frame->rows(0); ++y) {
        uint8_t* row = frame->writable_data(0) + y * frame->stride(0);
        for (int x = 0; x < frame->stride(0); ++x)
            row[x] = fill[size_t(x) % fill.size()];
    }
    return frame;
}

scoped_refptr<streamcore::TrackedVideoFrame> Track(scoped_refptr<media::VideoFrame> frame)
{
    return streamcore::TrackedVideoFrame::FromVideoFrame(
        std::move(frame), base::MakeRefCounted<streamcore::FrameTracker>(), {});
}

TEST(ScreenshotEncodingTest, ImagesAreOnlyScaledDownAndKeepTheirAspect)
{
    struct Case
    {
        QSize box;
        QSize expected;
    };
    for (const Case& c : {
             Case { { 960, 960 }, { 960, 540 } },
             Case { { 1920, 100 }, { 177, 100 } },
             Case { { 3840, 2160 }, { 1920, 1080 } },
             Case { { 0, 0 }, { 1920, 1080 } },
             Case { { 100, 1 }, { 1, 1 } },
         }) {
        EXPECT_EQ(FitScreenshotSize({ 1920, 1080 }, c.box), c.expected) << c.box.width() << "x"
                                                                         << c.box.height();
    }
}

TEST(ScreenshotEncodingTest, FormatNamesAreTrimmedAndCaseless)
{
    EXPECT_EQ(ParseCaptureFileFormat(QStringLiteral(" PNG "))->extension, "png");
    EXPECT_EQ(ParseCaptureFileFormat(QStringLiteral("JPEG"))->codec, CaptureFileCodec::Jpeg);
    EXPECT_EQ(ParseCaptureFileFormat(QStringLiteral("JPEG"))->extension, "jpeg");
    EXPECT_EQ(ParseCaptureFileFormat(QStringLiteral("bmp"))->codec, CaptureFileCodec::Bmp);
    EXPECT_FALSE(ParseCaptureFileFormat(QStringLiteral("gif")));
}

TEST(ScreenshotEncodingTest, BmpRowsArePaddedBottomUpAndBlueGreenRed)
{
    // 2x2 BGRA: top row blue, white; bottom row red, green.
    const uint32_t pixels[] = { 0xFF0000FF, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00 };
    SkPixmap pixmap(SkImageInfo::Make(2, 2, kBGRA_8888_SkColorType, kPremul_SkAlphaType), pixels, 8);
    auto bmp = EncodeBmp(pixmap);
    ASSERT_TRUE(bmp.has_value());
    ASSERT_EQ((*bmp)->size(), 70u);
    const auto* bytes = static_cast<const uint8_t*>((*bmp)->data());
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(bytes[2], 70);
    EXPECT_EQ(bytes[28], 24);
    // First stored row is the bottom one: red (0, 0, 255) then green.
    const std::vector<uint8_t> bottom(bytes + 54, bytes + 62);
    EXPECT_EQ(bottom, (std::vector<uint8_t> { 0, 0, 255, 0, 255, 0, 0, 0 }));
    const std::vector<uint8_t> top(bytes + 62, bytes + 70);
    EXPECT_EQ(top, (std::vector<uint8_t> { 255, 0, 0, 255, 255, 255, 0, 0 }));

    const uint32_t one = 0xFF102030;
    SkPixmap single(SkImageInfo::Make(1, 1, kBGRA_8888_SkColorType, kPremul_SkAlphaType), &one, 4);
    EXPECT_EQ(EncodeBmp(single).value()->size(), 58u);
}

TEST(ScreenshotEncodingTest, FramesBecomeDecodableImagesOfTheFittedSize)
{
    auto frame = MakeFrame(media::PIXEL_FORMAT_ARGB, { 64, 32 }, { 0, 0, 255, 255 });
    for (CaptureFileCodec codec : { CaptureFileCodec::Png, CaptureFileCodec::Jpeg, CaptureFileCodec::Bmp }) {
        auto encoded = EncodeFrame(frame, { 32, 32 }, codec, 50);
        ASSERT_TRUE(encoded.has_value()) << encoded.error();
        EXPECT_EQ(encoded->size, QSize(32, 16));
        const QImage image = QImage::fromData(
            static_cast<const uchar*>(encoded->data->data()), int(encoded->data->size()));
        ASSERT_FALSE(image.isNull()) << int(codec);
        EXPECT_EQ(image.size(), QSize(32, 16));
        const QColor centre = image.pixelColor(16, 8);
        EXPECT_GT(centre.red(), 240) << int(codec);
        EXPECT_LT(centre.blue(), 15) << int(codec);
    }
}

TEST(ScreenshotEncodingTest, UnsupportedFrameFormatsAreNamed)
{
    auto frame = MakeFrame(media::PIXEL_FORMAT_NV12, { 16, 16 }, { 16 });
    auto encoded = EncodeFrame(frame, {}, CaptureFileCodec::Png, std::nullopt);
    ASSERT_FALSE(encoded.has_value());
    EXPECT_EQ(encoded.error(),
        "Unsupported video frame format \"PIXEL_FORMAT_NV12\", cannot take screen shot.");
}

struct FileJobResult
{
    std::optional<ScreenshotResult> result;
    QString saved;
};

FileJobResult RunFileJob(const QDateTime& now, const ScreenshotFileRequest& request)
{
    FileJobResult out;
    WriteScreenshotFileTakenAt(now,
        Track(MakeFrame(media::PIXEL_FORMAT_ARGB, { 8, 8 }, { 0, 255, 0, 255 })), request,
        base::BindOnce([](FileJobResult* out, ScreenshotResult r) { out->result = r; }, &out),
        base::BindOnce([](FileJobResult* out, QString path) { out->saved = path; }, &out));
    return out;
}

TEST(ScreenshotEncodingTest, FilesAreNeverOverwrittenNorLeftHalfWritten)
{
    QTemporaryDir dir;
    const QDateTime now(QDate(2026, 3, 4), QTime(7, 8, 9, 10));
    const ScreenshotFileRequest request { dir.path(), QStringLiteral("png"), {}, 0 };
    const FileJobResult first = RunFileJob(now, request);
    const FileJobResult second = RunFileJob(now, request);
    ASSERT_TRUE(first.result && first.result->has_value());
    ASSERT_TRUE(second.result && second.result->has_value());
    EXPECT_EQ(QFileInfo(first.saved).fileName(), "Orvo_Studio_Screenshot_2026-03-04_at_7.08.09.010.png");
    EXPECT_EQ(QFileInfo(second.saved).fileName(),
        "Orvo_Studio_Screenshot_2026-03-04_at_7.08.09.010 (2).png");
    // Only the two pictures: no temporary file stays.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_FALSE(QImage(first.saved).isNull());
}

TEST(ScreenshotEncodingTest, FileJobFailuresCarryTheirStatus)
{
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    struct Case
    {
        ScreenshotFileRequest request;
        ScreenshotError status;
        QString message;
    };
    for (const Case& c : {
             Case { { QString(), QStringLiteral("png"), {}, 0 }, ScreenshotError::NoOutputPath,
                 QStringLiteral("No screenshot output path provided.") },
             Case { { plain.fileName(), QStringLiteral("png"), {}, 0 },
                 ScreenshotError::OutputPathNotFound,
                 QStringLiteral("The provided screenshot output path does not exist.") },
             Case { { dir.path(), QStringLiteral("gif"), {}, 0 }, ScreenshotError::SaveFailed,
                 QStringLiteral("Unsupported screenshot format \"gif\".") },
         }) {
        const FileJobResult out = RunFileJob(QDateTime::currentDateTime(), c.request);
        ASSERT_TRUE(out.result && !out.result->has_value()) << c.message.toStdString();
        EXPECT_EQ(out.result->error().status, c.status);
        EXPECT_EQ(out.result->error().message, c.message);
        EXPECT_TRUE(out.saved.isEmpty());
    }
}

} // namespace
} // namespace Orvo
