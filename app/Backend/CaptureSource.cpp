// Copyright Orvo Studio authors.
#include "Backend/CaptureSource.h"

#include "Backend/VideoCaptureFormat.h"

namespace Orvo {

namespace {

// The length of a display's unique id ("8-4-4-4-12" upper-case hex).
constexpr qsizetype kUniqueDisplayIdLength = 36;

const char* BufferFormatText(CaptureSource::BufferFormat format)
{
    switch (format) {
    case CaptureSource::BufferFormat::BGRA8888:
        return "BGRA_8888";
    case CaptureSource::BufferFormat::RGBAF16:
        return "RGBA_F16";
    case CaptureSource::BufferFormat::NV12:
        return "NV12";
    }
    return "UNKNOWN";
}

} // namespace

CaptureSource::CaptureSource(QString id, QString systemId, QString name, bool isDisplay)
    : m_id(std::move(id))
    , m_systemId(std::move(systemId))
    , m_name(std::move(name))
    , m_isDisplay(isDisplay)
{
}

bool CaptureSource::isEquivalentConfiguration(const CaptureSource& other) const
{
    return m_id == other.m_id && m_systemId == other.m_systemId && m_isDisplay == other.m_isDisplay
        && m_displayBufferFormat == other.m_displayBufferFormat
        && m_displayColorSpace == other.m_displayColorSpace
        && m_displayFrequency == other.m_displayFrequency;
}

QString CaptureSource::ToString() const
{
    return QStringLiteral("CaptureSource(id: %1, systemId: %2, name: \"%3\", isDisplay: \"%4\", "
                          "display size: \"%5x%6\", display bufferFormat: \"%7\", display "
                          "colorSpace: \"%8\", display frequency: \"%9\")")
        .arg(m_id, m_systemId, m_name,
            m_isDisplay ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(m_displaySize.width())
        .arg(m_displaySize.height())
        .arg(QLatin1String(BufferFormatText(m_displayBufferFormat)),
            QString::fromStdString(m_displayColorSpace.ToString()),
            QString::fromStdString(ShortestDoubleText(m_displayFrequency)));
}

QString CaptureSource::displayInfoStr() const
{
    return QStringLiteral("label: \t%1\nSize: \t%2x%3\nPixel format: \t%4\nRefresh rate: \t%5\n\n"
                          "Colorspace Info:\n%6")
        .arg(m_displayLabel)
        .arg(m_displaySize.width())
        .arg(m_displaySize.height())
        .arg(QLatin1String(BufferFormatText(m_displayBufferFormat)))
        .arg(m_displayFrequency, 0, 'g', 6)
        .arg(QString::fromStdString(m_displayColorSpace.ToString()));
}

bool CaptureSource::updateFromScreen(const std::vector<display::Display>& displays)
{
    for (const display::Display& display : displays) {
        const QString numeric = QString::number(display.id());
        const QString unique = QString::fromStdString(display.unique_id());
        if (unique.isEmpty())
            continue;
        if (numeric == m_id) {
            m_id = unique;
            m_systemId = numeric;
            m_isDisplay = true;
            return true;
        }
        if (unique == m_id) {
            m_systemId = numeric;
            m_isDisplay = true;
            return true;
        }
    }
    if (m_id.size() != kUniqueDisplayIdLength) {
        m_systemId = m_id;
        m_isDisplay = false;
    }
    return false;
}

bool CaptureSource::updateDisplayInfo(
    const std::vector<display::Display>& displays, std::optional<int64_t> displayId)
{
    auto find = [&](auto&& matches) -> const display::Display* {
        for (const display::Display& display : displays) {
            if (matches(display))
                return &display;
        }
        return nullptr;
    };
    const display::Display* found = nullptr;
    if (m_isDisplay) {
        found = find(
            [&](const display::Display& d) { return QString::number(d.id()) == m_systemId; });
    } else {
        if (displayId)
            found = find([&](const display::Display& d) { return d.id() == *displayId; });
        // X11 windows have no display of their own here: they lie on the
        // primary one (first in the list).
        if (!found && !displays.empty())
            found = &displays.front();
    }
    if (!found)
        return false;
    applyDisplay(*found);
    return true;
}

void CaptureSource::applyDisplay(const display::Display& display)
{
    m_displayId = display.id();
    m_displayLabel = QString::fromStdString(display.label());
    m_displaySize = gfx::Size(display.bounds().width(), display.bounds().height());
    m_displayBufferFormat = BufferFormat::BGRA8888;
    m_displayColorSpace = gfx::ColorSpace::CreateSRGB();
}

QDebug operator<<(QDebug debug, const CaptureSource& source)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << source.ToString();
    return debug;
}

} // namespace Orvo
