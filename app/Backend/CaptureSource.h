// Copyright Orvo Studio authors.
#pragma once

// Names one capturable thing, a whole display or one application window,
// with the properties of the display that shows it (size, buffer format,
// colour space, refresh rate). The QML value type `captureSource`.
//
// `id` of a display is its 36-character unique id, of a window its X window
// id in decimal; `systemId` is the number a capture is opened with (the
// display's platform id, or the window id). An empty `id` means no source.
//
// Threading: a plain value; any thread.

#include <optional>
#include <string>
#include <vector>

#include <QtCore/QDebug>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "ui/display/display.h"
#include "ui/gfx/color_space.h"
#include "ui/gfx/geometry/size.h"

namespace Orvo {

class CaptureSource
{
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString systemId READ systemId CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool isDisplay READ isDisplay CONSTANT)
    Q_PROPERTY(QString displayInfoStr READ displayInfoStr CONSTANT)

public:
    // The pixel layout a display's content is captured in. X11 screens
    // deliver 8-bit BGRA; the others come with deeper or YUV displays.
    enum class BufferFormat : int32_t { BGRA8888 = 0, RGBAF16 = 1, NV12 = 2 };

    CaptureSource() = default;
    CaptureSource(QString id, QString systemId, QString name, bool isDisplay);

    QString id() const { return m_id; }
    QString systemId() const { return m_systemId; }
    QString name() const { return m_name; }
    bool isDisplay() const { return m_isDisplay; }
    int64_t displayId() const { return m_displayId; }
    const gfx::Size& displaySize() const { return m_displaySize; }
    BufferFormat displayBufferFormat() const { return m_displayBufferFormat; }
    const gfx::ColorSpace& displayColorSpace() const { return m_displayColorSpace; }
    double displayFrequency() const { return m_displayFrequency; }
    void setName(const QString& name) { m_name = name; }

    Q_INVOKABLE bool isEqual(const Orvo::CaptureSource& other) const { return *this == other; }
    // Same id, system id, kind, buffer format, colour space and rate: a new
    // title or resolution needs no new capture.
    Q_INVOKABLE bool isEquivalentConfiguration(const Orvo::CaptureSource& other) const;
    Q_INVOKABLE QString ToString() const;
    QString displayInfoStr() const;

    // Resolves a stored `id` against the connected displays (in order): a
    // display's numeric id is upgraded to its unique id; an id that names
    // no display and is not 36 characters long is taken as a window.
    bool updateFromScreen(const std::vector<display::Display>& displays);
    // Fills the display fields from the display that shows the source
    // (`displayId` first, for a window); false when none is found.
    bool updateDisplayInfo(
        const std::vector<display::Display>& displays, std::optional<int64_t> displayId);

    friend bool operator==(const CaptureSource&, const CaptureSource&) = default;

private:
    void applyDisplay(const display::Display& display);

    QString m_id;
    QString m_systemId;
    QString m_name;
    bool m_isDisplay = true;
    int64_t m_displayId = 0;
    QString m_displayLabel;
    gfx::Size m_displaySize;
    BufferFormat m_displayBufferFormat = BufferFormat::BGRA8888;
    gfx::ColorSpace m_displayColorSpace = gfx::ColorSpace::CreateSRGB();
    double m_displayFrequency = 0;
};

QDebug operator<<(QDebug debug, const CaptureSource& source);

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::CaptureSource)
