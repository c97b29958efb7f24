// Copyright Orvo Studio authors.
#include "Backend/VideoCaptureFormat.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include <QtCore/QDebug>
#include <QtCore/QMetaEnum>

namespace Orvo {

namespace {

constexpr double kFrameRateTolerance = 1.0 / 4096.0;

int RoundHalfAwayFromZero(double value) { return static_cast<int>(std::round(value)); }

} // namespace

VideoCaptureFormat::VideoCaptureFormat(
    QSize frameSize, double frameRate, PixelFormat pixelFormat, bool isDefault)
    : m_frameSize(frameSize)
    , m_frameRate(frameRate)
    , m_pixelFormat(static_cast<int>(pixelFormat))
    , m_isDefault(isDefault)
{
}

void VideoCaptureFormat::setFrameRate(double frameRate)
{
    // A NaN difference fails the comparison and so is stored.
    if (std::abs(frameRate - m_frameRate) <= kFrameRateTolerance)
        return;
    m_frameRate = frameRate;
}

void VideoCaptureFormat::setFrameSize(const QSizeF& size)
{
    m_frameSize = QSize(RoundHalfAwayFromZero(size.width()), RoundHalfAwayFromZero(size.height()));
}

// static
std::string VideoCaptureFormat::PixelFormatName(int pixelFormat)
{
    const QMetaEnum metaEnum = QMetaEnum::fromType<PixelFormat>();
    const char* key = metaEnum.valueToKey(pixelFormat);
    return key ? std::string(key) : std::string("(null)");
}

std::string VideoCaptureFormat::pixelFormatName() const { return PixelFormatName(m_pixelFormat); }

bool VideoCaptureFormat::HasSameFrameSizeAndRate(const VideoCaptureFormat& other) const
{
    return m_frameSize == other.m_frameSize && m_frameRate == other.m_frameRate;
}

void VideoCaptureFormat::storeTo(base::Value::Dict& dict) const
{
    dict.Set("frameRate", m_frameRate);
    dict.SetByDottedPath("frameSize.width", m_frameSize.width());
    dict.SetByDottedPath("frameSize.height", m_frameSize.height());
}

bool VideoCaptureFormat::restoreFrom(const base::Value::Dict& dict)
{
    bool foundRate = false;
    if (const base::Value* rate = dict.Find("frameRate");
        rate && (rate->is_double() || rate->is_int())) {
        setFrameRate(rate->GetDouble());
        foundRate = true;
    }
    const std::optional<int> width = dict.FindIntByDottedPath("frameSize.width");
    const std::optional<int> height = dict.FindIntByDottedPath("frameSize.height");
    if (width && height) {
        m_frameSize = QSize(*width, *height);
        return true;
    }
    return foundRate;
}

std::string VideoCaptureFormat::toString() const
{
    QString size;
    QDebug(&size).nospace() << m_frameSize;
    return "VideoCaptureFormat(frame_rate: " + ShortestDoubleText(m_frameRate)
        + ", frame_size: " + size.toStdString() + ", pixel_format: " + pixelFormatName() + ")";
}

std::ostream& operator<<(std::ostream& out, const VideoCaptureFormat& format)
{
    return out << "VideoCaptureFormat(frameRate: " << ShortestDoubleText(format.frameRate())
               << ", frameSize: " << format.frameSize().width() << "x"
               << format.frameSize().height() << ", pixelFormat: " << format.pixelFormatName()
               << ")";
}

// The capture layer leaves 13, 15 and 25 unnumbered: program values 13 and
// up are shifted past each gap.
VideoCaptureFormat::PixelFormat fromCr(media::VideoPixelFormat format)
{
    const int value = static_cast<int>(format);
    int program = 0;
    if (value >= 1 && value <= 12)
        program = value;
    else if (value == 14)
        program = 13;
    else if (value >= 16 && value <= 24)
        program = value - 2;
    else if (value >= 26 && value <= 39)
        program = value - 3;
    return static_cast<VideoCaptureFormat::PixelFormat>(program);
}

media::VideoPixelFormat toCr(VideoCaptureFormat::PixelFormat format)
{
    const int value = static_cast<int>(format);
    int capture = 0;
    if (value >= 0 && value <= 12)
        capture = value;
    else if (value == 13)
        capture = 14;
    else if (value >= 14 && value <= 22)
        capture = value + 2;
    else if (value >= 23 && value <= VideoCaptureFormat::kMaxPixelFormat)
        capture = value + 3;
    return static_cast<media::VideoPixelFormat>(capture);
}

VideoCaptureFormat fromCr(const streamcore::VideoCaptureFormat& format)
{
    return VideoCaptureFormat(QSize(format.frame_size.width(), format.frame_size.height()),
        static_cast<double>(format.frame_rate), fromCr(format.pixel_format));
}

streamcore::VideoCaptureFormat toCr(const VideoCaptureFormat& format)
{
    const QSize size = format.frameSize();
    return streamcore::VideoCaptureFormat(
        gfx::Size(size.width() > 0 ? size.width() : 0, size.height() > 0 ? size.height() : 0),
        static_cast<float>(format.frameRate()), toCr(format.pixelFormat()));
}

std::string ShortestDoubleText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

} // namespace Orvo
