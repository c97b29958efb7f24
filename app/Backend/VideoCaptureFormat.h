// Copyright Orvo Studio authors.
#pragma once

// One capture format of a camera (frame size, frame rate, pixel format) and
// whether it is the camera's default format, as the camera models and QML
// pass it around. The QML value type `videoCaptureFormat`; this Qt cannot
// build it from an object literal, so QML changes one through its writable
// properties.
//
// The program numbers pixel formats densely (0 to 36); the capture layer's
// numbers have gaps. fromCr()/toCr() convert between the two, mapping every
// number without a counterpart to the unknown format.
//
// Stored as {"frameRate": double, "frameSize": {"width", "height"}}; the
// pixel format and the default marker are never stored.
//
// Threading: a plain value; any thread.

#include <ostream>
#include <string>

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QSizeF>

#include "base/values.h"
#include "media/base/video_types.h"
#include "streamcore/capture/video/video_capture_format.h"

namespace Orvo {

class VideoCaptureFormat
{
    Q_GADGET
    Q_PROPERTY(double frameRate READ frameRate WRITE setFrameRate)
    Q_PROPERTY(QSizeF frameSize READ frameSizeF WRITE setFrameSize)
    Q_PROPERTY(int pixelFormatId READ pixelFormatId WRITE setPixelFormatId)
    Q_PROPERTY(QString pixelFormatName READ pixelFormatNameText CONSTANT)
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    enum class PixelFormat : int32_t {
        Unknown = 0,
        I420,
        YV12,
        I422,
        I420A,
        I444,
        NV12,
        NV21,
        UYVY,
        YUY2,
        ARGB,
        XRGB,
        RGB24,
        MJPEG,
        YUV420P9,
        YUV420P10,
        YUV422P9,
        YUV422P10,
        YUV444P9,
        YUV444P10,
        YUV420P12,
        YUV422P12,
        YUV444P12,
        Y16,
        ABGR,
        XBGR,
        P016LE,
        XR30,
        XB30,
        BGRA,
        RGBAF16,
        I422A,
        I444A,
        YUV420AP10,
        YUV422AP10,
        YUV444AP10,
        NV12A,
    };
    Q_ENUM(PixelFormat)
    static constexpr int kMaxPixelFormat = 36;

    VideoCaptureFormat() = default;
    VideoCaptureFormat(
        QSize frameSize, double frameRate, PixelFormat pixelFormat, bool isDefault = false);

    double frameRate() const { return m_frameRate; }
    // Ignores a change of at most 1/4096: stored rates come back from single
    // precision, and a rounding difference is no new format.
    void setFrameRate(double frameRate);
    QSize frameSize() const { return m_frameSize; }
    QSizeF frameSizeF() const { return QSizeF(m_frameSize); }
    // Rounds each side to the nearest integer, halves away from zero.
    void setFrameSize(const QSizeF& size);
    int pixelFormatId() const { return m_pixelFormat; }
    void setPixelFormatId(int pixelFormat) { m_pixelFormat = pixelFormat; }
    PixelFormat pixelFormat() const { return static_cast<PixelFormat>(m_pixelFormat); }
    bool isDefault() const { return m_isDefault; }
    void setIsDefault(bool isDefault) { m_isDefault = isDefault; }

    // The enumeration key ("NV12"), or "(null)" for a number without one.
    std::string pixelFormatName() const;
    QString pixelFormatNameText() const { return QString::fromStdString(pixelFormatName()); }
    static std::string PixelFormatName(int pixelFormat);

    // Width, height and the exact rate; the pixel format and the default
    // marker are ignored.
    bool HasSameFrameSizeAndRate(const VideoCaptureFormat& other) const;

    void storeTo(base::Value::Dict& dict) const;
    // True when a frame size was taken, else whether a frame rate was found.
    bool restoreFrom(const base::Value::Dict& dict);

    // "VideoCaptureFormat(frame_rate: 30, frame_size: QSize(1280, 720),
    // pixel_format: NV12)".
    std::string toString() const;

    // The default marker takes no part.
    friend bool operator==(const VideoCaptureFormat& a, const VideoCaptureFormat& b)
    {
        return a.m_frameSize == b.m_frameSize && a.m_frameRate == b.m_frameRate
            && a.m_pixelFormat == b.m_pixelFormat;
    }

private:
    QSize m_frameSize { -1, -1 };
    double m_frameRate = 0;
    int m_pixelFormat = 0;
    bool m_isDefault = false;
};

// "VideoCaptureFormat(frameRate: 30, frameSize: 1280x720, pixelFormat: NV12)".
std::ostream& operator<<(std::ostream& out, const VideoCaptureFormat& format);

VideoCaptureFormat::PixelFormat fromCr(media::VideoPixelFormat format);
media::VideoPixelFormat toCr(VideoCaptureFormat::PixelFormat format);
VideoCaptureFormat fromCr(const streamcore::VideoCaptureFormat& format);
streamcore::VideoCaptureFormat toCr(const VideoCaptureFormat& format);

// The shortest text of `value` that reads back exactly: 60 for 60.0.
std::string ShortestDoubleText(double value);

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::VideoCaptureFormat)
