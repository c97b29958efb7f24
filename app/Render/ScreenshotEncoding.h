// Copyright Orvo Studio authors.
#pragma once

// The worker-side half of screenshots: EncodeFrame turns a CPU video frame
// (ABGR, ARGB or I420) into an image scaled down to fit a box (never up,
// aspect kept) and encodes it as JPEG, PNG or 24-bit BMP; the file job
// writes it as a new file "Orvo_Studio_Screenshot_<date>_at_<time>.<ext>" in
// a folder; the in-memory job hands the bytes back.
//
// Guarantees: a file is never overwritten (a name that exists gets " (2)",
// " (3)", ... before the extension) and never left half-written (the bytes
// go to a temporary file in the same folder that is renamed into place;
// on failure it is removed; it is linked to its name, which fails rather
// than replaces). Every job ends by running its completion
// callback exactly once.
//
// Threading: any thread; the jobs block on file access and run on the
// worker pool. They keep no state and touch only their arguments.

#include <optional>
#include <string>
#include <utility>

#include <QtCore/QDateTime>
#include <QtCore/QSize>
#include <QtCore/QString>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/types/expected.h"
#include "include/core/SkData.h"
#include "include/core/SkRefCnt.h"

class SkPixmap;

namespace media {
class VideoFrame;
}
namespace streamcore {
class TrackedVideoFrame;
}

namespace Orvo {

enum class CaptureFileCodec { Jpeg = 0, Png = 1, Bmp = 2 };

struct CaptureFileFormat
{
    CaptureFileCodec codec;
    QString extension;
};

struct EncodedBuffer
{
    sk_sp<SkData> data;
    QSize size;
};

// The status numbers are the grabber's (ScreenshotGrabber::Status).
enum class ScreenshotError {
    UnsupportedFrameFormat = 2,
    NoOutputPath = 3,
    OutputPathNotFound = 4,
    SaveFailed = 5,
};

struct ScreenshotFailure
{
    ScreenshotError status;
    QString message;
    bool operator==(const ScreenshotFailure&) const = default;
};
using ScreenshotResult = base::expected<void, ScreenshotFailure>;

// "png", "jpg"/"jpeg" and "bmp", trimmed, any case; none for other names.
std::optional<CaptureFileFormat> ParseCaptureFileFormat(const QString& format);

// The size the image takes in the box `size` (an empty box keeps it).
QSize FitScreenshotSize(QSize image, QSize box);

base::expected<EncodedBuffer, std::string> EncodeFrame(scoped_refptr<media::VideoFrame> frame,
    QSize size, CaptureFileCodec codec, std::optional<int> compression);

// The 24-bit BMP file of a BGRA or RGBA pixmap's pixels (unpremultiplied).
base::expected<sk_sp<SkData>, std::string> EncodeBmp(const SkPixmap& pixmap);

// The file name of a screenshot taken at `now`.
QString ScreenshotFileName(const QDateTime& now, const QString& extension);

struct ScreenshotFileRequest
{
    QString outputPath;
    QString format;
    QSize size;
    int compression = 0;
};

// The file job: encodes and writes; `saved` runs with the path before
// `completion` on success only.
void WriteScreenshotFile(scoped_refptr<streamcore::TrackedVideoFrame> frame,
    ScreenshotFileRequest request, base::OnceCallback<void(ScreenshotResult)> completion,
    base::OnceCallback<void(QString)> saved);
// The same, naming the file after `now`.
void WriteScreenshotFileTakenAt(const QDateTime& now,
    scoped_refptr<streamcore::TrackedVideoFrame> frame, ScreenshotFileRequest request,
    base::OnceCallback<void(ScreenshotResult)> completion, base::OnceCallback<void(QString)> saved);

// The in-memory job: `encoded` gets the bytes or the error text, then
// `completion` runs.
void EncodeScreenshot(scoped_refptr<streamcore::TrackedVideoFrame> frame, QSize size,
    CaptureFileCodec codec,
    base::OnceCallback<void(base::expected<EncodedBuffer, std::string>)> encoded,
    base::OnceCallback<void(ScreenshotResult)> completion);

} // namespace Orvo
