// Copyright Orvo Studio authors.
#include "Render/ScreenshotEncoding.h"

#include <errno.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>

#include "base/logging.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkDynamicMemoryWStream.h"
#include "include/core/SkImage.h"
#include "include/core/SkImageInfo.h"
#include "include/core/SkPixmap.h"
#include "include/core/SkSamplingOptions.h"
#include "include/core/SkSurface.h"
#include "include/encode/SkJpegEncoder.h"
#include "include/encode/SkPngEncoder.h"
#include "libyuv.h"
#include "media/base/video_frame.h"
#include "streamcore/frame_tracker.h"

namespace Orvo {

namespace {

constexpr int kBmpHeaderSize = 54;
constexpr int kJpegDefaultQuality = 80;
constexpr int kPngDefaultLevel = 6;
// The most pixel bytes a BMP can hold: its 32-bit file size counts the
// 54 header bytes too.
constexpr uint64_t kMaxBmpPixelBytes = 4294967241ull;

// A new ARGB frame with the pixels of an I420 frame (Rec. 601 limited range,
// as the software render path reads back); null when no frame can be made.
scoped_refptr<media::VideoFrame> ConvertI420ToArgb(const media::VideoFrame& source)
{
    const gfx::Size size = source.coded_size();
    scoped_refptr<media::VideoFrame> argb = media::VideoFrame::CreateFrame(media::PIXEL_FORMAT_ARGB,
        size, gfx::Rect(size), size, source.timestamp());
    if (!argb)
        return nullptr;
    libyuv::I420ToARGB(source.data(0), source.stride(0), source.data(1), source.stride(1),
        source.data(2), source.stride(2), argb->writable_data(0), argb->stride(0), size.width(),
        size.height());
    return argb;
}

int ClampCompression(std::optional<int> compression)
{
    return std::clamp(compression.value_or(0), 0, 100);
}

// Little-endian writes into a fixed buffer; a write past its end is refused.
class LittleEndianWriter
{
public:
    LittleEndianWriter(uint8_t* data, size_t size) : m_data(data), m_size(size) { }
    bool write(uint64_t value, int bytes)
    {
        if (m_offset + static_cast<size_t>(bytes) > m_size)
            return false;
        for (int i = 0; i < bytes; ++i)
            m_data[m_offset++] = static_cast<uint8_t>(value >> (8 * i));
        return true;
    }
    size_t offset() const { return m_offset; }

private:
    uint8_t* m_data;
    size_t m_size;
    size_t m_offset = 0;
};

ScreenshotError StatusOfEncoderError(const std::string& text)
{
    return text.rfind("Unsupported video frame format", 0) == 0
        ? ScreenshotError::UnsupportedFrameFormat
        : ScreenshotError::SaveFailed;
}

ScreenshotFailure Failure(ScreenshotError status, const QString& message)
{
    return ScreenshotFailure { status, message };
}

// Links `temporary` into `folder` as `name`, else "<base> (2).<ext>" and so
// on, never replacing a file; the path it got, or empty (with `detail`).
QString LinkUnderUniqueName(
    const QString& temporary, const QDir& folder, const QString& name, QString* detail)
{
    const QFileInfo info(name);
    const QByteArray from = QFile::encodeName(temporary);
    for (int n = 1; n < 1000; ++n) {
        const QString candidate = n == 1 ? folder.filePath(name)
                                         : folder.filePath(QStringLiteral("%1 (%2).%3")
                                                               .arg(info.completeBaseName())
                                                               .arg(n)
                                                               .arg(info.suffix()));
        if (::link(from.constData(), QFile::encodeName(candidate).constData()) == 0)
            return candidate;
        if (errno != EEXIST) {
            *detail = QStringLiteral("Failed to write screenshot file: %1")
                          .arg(QString::fromLocal8Bit(strerror(errno)));
            return QString();
        }
    }
    *detail = QStringLiteral("Failed to write screenshot file: no free file name");
    return QString();
}

} // namespace

std::optional<CaptureFileFormat> ParseCaptureFileFormat(const QString& format)
{
    const QString name = format.trimmed().toLower();
    if (name == QLatin1String("jpg") || name == QLatin1String("jpeg"))
        return CaptureFileFormat { CaptureFileCodec::Jpeg, name };
    if (name == QLatin1String("png"))
        return CaptureFileFormat { CaptureFileCodec::Png, name };
    if (name == QLatin1String("bmp"))
        return CaptureFileFormat { CaptureFileCodec::Bmp, name };
    return std::nullopt;
}

QSize FitScreenshotSize(QSize image, QSize box)
{
    if (box.width() <= 0 || box.height() <= 0)
        return image;
    if (box.width() >= image.width() && box.height() >= image.height())
        return image;
    const double s = std::min(double(box.width()) / image.width(), double(box.height()) / image.height());
    return QSize(std::max(1, int(std::floor(s * image.width()))),
        std::max(1, int(std::floor(s * image.height()))));
}

base::expected<sk_sp<SkData>, std::string> EncodeBmp(const SkPixmap& pixmap)
{
    const int width = pixmap.width();
    const int height = pixmap.height();
    if (width < 1 || height < 1)
        return base::unexpected(std::string("Failed to encode BMP from empty image."));
    const uint64_t stride = (3ull * uint64_t(width) + 3ull) & ~3ull;
    const uint64_t pixelBytes = stride * uint64_t(height);
    if (stride > std::numeric_limits<uint32_t>::max() || pixelBytes > kMaxBmpPixelBytes) {
        return base::unexpected(
            std::string("Failed to encode BMP due to dimensions exceeding BMP limits."));
    }
    const size_t total = kBmpHeaderSize + size_t(pixelBytes);
    sk_sp<SkData> data = SkData::MakeZeroInitialized(total);
    if (!data)
        return base::unexpected(std::string("Failed to allocate memory for BMP encoding."));
    auto* bytes = static_cast<uint8_t*>(data->writable_data());
    LittleEndianWriter writer(bytes, total);
    const bool headerWritten = writer.write('B', 1) && writer.write('M', 1)
        && writer.write(total, 4) && writer.write(0, 2) && writer.write(0, 2)
        && writer.write(kBmpHeaderSize, 4) && writer.write(40, 4) && writer.write(width, 4)
        && writer.write(height, 4) && writer.write(1, 2) && writer.write(24, 2)
        && writer.write(0, 4) && writer.write(pixelBytes, 4) && writer.write(0, 4)
        && writer.write(0, 4) && writer.write(0, 4) && writer.write(0, 4);
    if (!headerWritten)
        return base::unexpected(std::string("Failed to write BMP header bytes."));
    if (writer.offset() + pixelBytes > total)
        return base::unexpected(std::string("Failed to write BMP pixel buffer."));
    uint8_t* pixels = bytes + writer.offset();
    for (int r = 0; r < height; ++r) {
        uint8_t* row = pixels + uint64_t(r) * stride;
        for (int x = 0; x < width; ++x) {
            const SkColor color = pixmap.getColor(x, height - 1 - r);
            row[3 * x] = SkColorGetB(color);
            row[3 * x + 1] = SkColorGetG(color);
            row[3 * x + 2] = SkColorGetR(color);
        }
    }
    return data;
}

base::expected<EncodedBuffer, std::string> EncodeFrame(scoped_refptr<media::VideoFrame> frame,
    QSize size, CaptureFileCodec codec, std::optional<int> compression)
{
    if (frame->HasGpuMemoryBuffer()) {
        // Frames in GPU memory are the only other kind (storage type 4).
        return base::unexpected(
            std::string("Unsupported video frame storage type \"4\", cannot take screen shot."));
    }
    SkColorType colorType;
    switch (frame->format()) {
    case media::PIXEL_FORMAT_ABGR:
        colorType = kRGBA_8888_SkColorType;
        break;
    case media::PIXEL_FORMAT_ARGB:
        colorType = kBGRA_8888_SkColorType;
        break;
    case media::PIXEL_FORMAT_I420:
        frame = ConvertI420ToArgb(*frame);
        if (!frame)
            return base::unexpected(std::string("Failed to convert I420 video frame to ARGB."));
        colorType = kBGRA_8888_SkColorType;
        break;
    default:
        return base::unexpected("Unsupported video frame format \""
            + media::VideoPixelFormatToString(frame->format()) + "\", cannot take screen shot.");
    }
    const gfx::Size coded = frame->coded_size();
    const SkPixmap source(SkImageInfo::Make(coded.width(), coded.height(), colorType,
                              kPremul_SkAlphaType),
        frame->data(0), size_t(frame->stride(0)));
    sk_sp<SkImage> image = SkImages::RasterFromPixmapCopy(source);
    if (!image)
        return base::unexpected(std::string("Failed to create raster SkImage from video frame."));

    const QSize imageSize(image->width(), image->height());
    const QSize target = FitScreenshotSize(imageSize, size);
    if (target != imageSize) {
        sk_sp<SkSurface> surface = SkSurfaces::Raster(
            SkImageInfo::MakeN32Premul(target.width(), target.height()), nullptr);
        if (!surface) {
            return base::unexpected(
                std::string("Failed to create raster surface for screenshot resize."));
        }
        surface->getCanvas()->drawImageRect(image.get(),
            SkRect::MakeIWH(image->width(), image->height()),
            SkRect::MakeIWH(target.width(), target.height()),
            SkSamplingOptions(SkFilterMode::kLinear, SkMipmapMode::kNone), nullptr,
            SkCanvas::kStrict_SrcRectConstraint);
        image = surface->makeImageSnapshot();
        if (!image)
            return base::unexpected(std::string("Failed to resize screenshot image."));
    }
    SkPixmap pixels;
    if (!image->peekPixels(&pixels))
        return base::unexpected(std::string("Failed to access screenshot pixel data."));

    sk_sp<SkData> data;
    const int c = ClampCompression(compression);
    if (codec == CaptureFileCodec::Jpeg) {
        SkJpegEncoder::Options options;
        options.fQuality = compression ? 100 - c : kJpegDefaultQuality;
        SkDynamicMemoryWStream stream;
        if (!SkJpegEncoder::Encode(&stream, pixels, options))
            return base::unexpected(std::string("Failed to encode screenshot image."));
        data = stream.detachAsData();
    } else if (codec == CaptureFileCodec::Png) {
        SkPngEncoder::Options options;
        options.fFilterFlags = SkPngEncoder::FilterFlag::kAll;
        options.fZLibLevel = compression ? std::clamp(int(std::lround(c * 9.0 / 100.0)), 0, 9)
                                         : kPngDefaultLevel;
        SkDynamicMemoryWStream stream;
        if (!SkPngEncoder::Encode(&stream, pixels, options))
            return base::unexpected(std::string("Failed to encode screenshot image."));
        data = stream.detachAsData();
    } else if (codec == CaptureFileCodec::Bmp) {
        auto bmp = EncodeBmp(pixels);
        if (!bmp.has_value())
            return base::unexpected(bmp.error());
        data = std::move(bmp).value();
    }
    if (!data || data->size() == 0)
        return base::unexpected(std::string("Encoded screenshot image was empty."));
    return EncodedBuffer { std::move(data), QSize(image->width(), image->height()) };
}

QString ScreenshotFileName(const QDateTime& now, const QString& extension)
{
    return QStringLiteral("Orvo_Studio_Screenshot_%1_at_%2.%3")
        .arg(now.toString(QStringLiteral("yyyy-MM-dd")), now.toString(QStringLiteral("h.mm.ss.zzz")),
            extension);
}

void WriteScreenshotFile(scoped_refptr<streamcore::TrackedVideoFrame> frame,
    ScreenshotFileRequest request, base::OnceCallback<void(ScreenshotResult)> completion,
    base::OnceCallback<void(QString)> saved)
{
    WriteScreenshotFileTakenAt(QDateTime::currentDateTime(), std::move(frame), std::move(request),
        std::move(completion), std::move(saved));
}

void WriteScreenshotFileTakenAt(const QDateTime& now,
    scoped_refptr<streamcore::TrackedVideoFrame> frame, ScreenshotFileRequest request,
    base::OnceCallback<void(ScreenshotResult)> completion, base::OnceCallback<void(QString)> saved)
{
    if (request.outputPath.isEmpty()) {
        std::move(completion).Run(base::unexpected(
            Failure(ScreenshotError::NoOutputPath, QStringLiteral("No screenshot output path provided."))));
        return;
    }
    if (!QFileInfo(request.outputPath).isDir()) {
        std::move(completion).Run(base::unexpected(Failure(ScreenshotError::OutputPathNotFound,
            QStringLiteral("The provided screenshot output path does not exist."))));
        return;
    }
    const std::optional<CaptureFileFormat> format = ParseCaptureFileFormat(request.format);
    if (!format) {
        std::move(completion).Run(base::unexpected(Failure(ScreenshotError::SaveFailed,
            QStringLiteral("Unsupported screenshot format \"%1\".").arg(request.format))));
        return;
    }
    auto encoded = EncodeFrame(frame->as_videoframe(), request.size, format->codec, request.compression);
    if (!encoded.has_value()) {
        std::move(completion).Run(base::unexpected(Failure(
            StatusOfEncoderError(encoded.error()), QString::fromStdString(encoded.error()))));
        return;
    }
    // Written to a temporary file beside its final name and linked into
    // place under a name no file has yet: no reader sees half a file, no
    // file is ever replaced, and an unfinished one is removed.
    const sk_sp<SkData>& bytes = encoded->data;
    QString detail;
    QString path;
    QTemporaryFile file(QDir(request.outputPath).filePath(QStringLiteral(".screenshot-XXXXXX")));
    if (!file.open()) {
        detail = QStringLiteral("Failed to open screenshot file for writing: %1").arg(file.errorString());
    } else if (file.write(static_cast<const char*>(bytes->data()), qint64(bytes->size()))
            != qint64(bytes->size())
        || !file.flush()) {
        detail = QStringLiteral("Failed to write screenshot file: %1").arg(file.errorString());
    } else {
        // Temporary files are private; a screenshot is an ordinary file.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
            | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        path = LinkUnderUniqueName(file.fileName(), QDir(request.outputPath),
            ScreenshotFileName(now, format->extension), &detail);
    }
    if (path.isEmpty()) {
        LOG(WARNING) << detail.toStdString();
        std::move(completion).Run(base::unexpected(Failure(ScreenshotError::SaveFailed,
            QStringLiteral("Saving screenshot failed for an unknown reason."))));
        return;
    }
    std::move(saved).Run(path);
    std::move(completion).Run(base::ok());
}

void EncodeScreenshot(scoped_refptr<streamcore::TrackedVideoFrame> frame, QSize size,
    CaptureFileCodec codec,
    base::OnceCallback<void(base::expected<EncodedBuffer, std::string>)> encoded,
    base::OnceCallback<void(ScreenshotResult)> completion)
{
    auto result = EncodeFrame(frame->as_videoframe(), size, codec, std::nullopt);
    ScreenshotResult status = base::ok();
    if (!result.has_value()) {
        LOG(WARNING) << result.error();
        status = base::unexpected(
            Failure(StatusOfEncoderError(result.error()), QString::fromStdString(result.error())));
    }
    std::move(encoded).Run(std::move(result));
    std::move(completion).Run(std::move(status));
}

} // namespace Orvo
