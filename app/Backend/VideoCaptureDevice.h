// Copyright Orvo Studio authors.
#pragma once

// The model of one camera as the session knows it, attached now or not: the
// capture layer's record of it (descriptor and supported formats; absent
// while the camera is missing), the user's settings for it (chosen format,
// pixel-format override, colour space and range, background effects) and
// its default format, picked by constraint selection among the formats it
// offers. Every camera layer that uses the camera shares these settings.
//
// The chosen format is absent, the default one (`isDefault`) or the user's
// own; a present camera with formats always ends a device-info change with
// a chosen format. While the camera is missing any requested format is
// taken unchanged and checked again when the camera returns.
//
// Threading: main thread only.
// Ownership: made without a parent and owned by the camera list.

#include <optional>
#include <utility>
#include <vector>

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

#include "Backend/FrameEffectSettings.h"
#include "Backend/VideoCaptureDeviceDescriptor.h"
#include "Backend/VideoCaptureFormat.h"
#include "base/values.h"
#include "streamcore/capture/video/video_capture_device_info.h"
#include "ui/gfx/color_space.h"

namespace Orvo {

class VideoCaptureDevice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("All devices should be managed by the VideoCaptureDeviceModel")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")
    Q_PROPERTY(QString deviceId READ deviceId CONSTANT)
    Q_PROPERTY(QString displayName READ displayName NOTIFY displayNameChanged)
    Q_PROPERTY(bool isMissing READ isMissing NOTIFY deviceInfoChanged)
    Q_PROPERTY(
        Orvo::VideoCaptureDeviceDescriptor descriptor READ descriptor NOTIFY descriptorChanged)
    Q_PROPERTY(Orvo::VideoCaptureFormat format READ format WRITE setFormat NOTIFY formatChanged)
    Q_PROPERTY(bool hasFormat READ hasFormat NOTIFY hasFormatChanged)
    Q_PROPERTY(bool hasUserSpecifiedFormat READ hasUserSpecifiedFormat NOTIFY formatChanged)
    Q_PROPERTY(QString directShowDeviceId READ directShowDeviceId NOTIFY directShowDeviceIdChanged)
    Q_PROPERTY(bool forceDirectShow READ forceDirectShow WRITE setForceDirectShow NOTIFY
            forceDirectShowChanged)
    Q_PROPERTY(int overridePixelFormatId READ overridePixelFormatId WRITE setOverridePixelFormatId
            NOTIFY overridePixelFormatChanged)
    Q_PROPERTY(QList<int> availablePixelFormatIds READ availablePixelFormatIds NOTIFY
            activeCapabilitiesChanged)
    Q_PROPERTY(QStringList availablePixelFormatNames READ availablePixelFormatNames NOTIFY
            activeCapabilitiesChanged)
    Q_PROPERTY(QList<int> selectedFormatPixelFormatIds READ selectedFormatPixelFormatIds NOTIFY
            formatChanged)
    Q_PROPERTY(QList<int> allPixelFormatIds READ allPixelFormatIds CONSTANT)
    Q_PROPERTY(QStringList allPixelFormatNames READ allPixelFormatNames CONSTANT)
    Q_PROPERTY(ColorSpace colorSpace READ colorSpace WRITE setColorSpace NOTIFY colorSpaceChanged)
    Q_PROPERTY(ColorRange colorRange READ colorRange WRITE setColorRange NOTIFY colorRangeChanged)
    Q_PROPERTY(Orvo::FrameEffectSettings* frameEffects READ frameEffects CONSTANT)

public:
    enum class ColorSpace : int32_t {
        Default = 0,
        SRGB = 1,
        Rec709 = 2,
        Rec601 = 3,
        Rec2100PQ = 4,
        Rec2100HLG = 5,
    };
    Q_ENUM(ColorSpace)
    enum class ColorRange : int32_t { Default = 0, Limited = 1, Full = 2 };
    Q_ENUM(ColorRange)

    explicit VideoCaptureDevice(const base::Value::Dict& stored);
    explicit VideoCaptureDevice(const streamcore::VideoCaptureDeviceInfo& info);
    VideoCaptureDevice(const std::string& deviceId, const std::string& displayName);
    ~VideoCaptureDevice() override;

    QString deviceId() const { return m_deviceId; }
    // The name, followed by " (Missing)" while the camera is missing.
    QString displayName() const;
    QString deviceName() const { return m_displayName; }
    bool isMissing() const { return !m_deviceInfo.has_value(); }
    VideoCaptureDeviceDescriptor descriptor() const;
    const streamcore::VideoCaptureDeviceInfo* deviceInfo() const
    {
        return m_deviceInfo ? &*m_deviceInfo : nullptr;
    }

    // The chosen format, else the default one, else an invalid format.
    VideoCaptureFormat format() const;
    bool hasFormat() const { return m_chosenFormat.has_value(); }
    bool hasUserSpecifiedFormat() const { return m_chosenFormat && !m_chosenFormat->isDefault(); }
    const std::optional<VideoCaptureFormat>& defaultFormat() const { return m_defaultFormat; }
    void setFormat(const VideoCaptureFormat& requested);
    void setDefaultFormat();

    QString directShowDeviceId() const { return m_directShowDeviceId; }
    bool forceDirectShow() const { return m_forceDirectShow; }
    void setForceDirectShow(bool force);
    bool usingDirectShowCapabilities() const;

    int overridePixelFormatId() const { return m_overridePixelFormat; }
    int overridePixelFormat() const { return m_overridePixelFormat; }
    void setOverridePixelFormatId(int pixelFormat);

    ColorSpace colorSpace() const { return m_colorSpace; }
    void setColorSpace(ColorSpace colorSpace);
    ColorRange colorRange() const { return m_colorRange; }
    void setColorRange(ColorRange colorRange);
    // None for the default space and range.
    std::optional<gfx::ColorSpace> colorSpaceAsGfxColorSpace() const;

    FrameEffectSettings* frameEffects() { return &m_frameEffects; }
    const FrameEffectSettings& frameEffectSettings() const { return m_frameEffects; }

    QList<int> availablePixelFormatIds() const;
    QStringList availablePixelFormatNames() const;
    QList<int> selectedFormatPixelFormatIds() const;
    static QList<int> allPixelFormatIds();
    static QStringList allPixelFormatNames();

    const std::vector<streamcore::VideoCaptureFormat>& activeSupportedFormats() const;
    std::vector<streamcore::VideoCaptureFormat> supportedFormats() const
    {
        return activeSupportedFormats();
    }

    void setDisplayName(const std::string& name);
    void setDeviceInfo(const streamcore::VideoCaptureDeviceInfo& info);
    void updateFromEnumeration(const streamcore::VideoCaptureDeviceInfo& info,
        const std::vector<streamcore::VideoCaptureFormat>& directShowFormats);
    void setDirectShowSupportedFormats(const std::vector<streamcore::VideoCaptureFormat>& formats);
    void resetDeviceInfo();
    void notifyIfActiveCapabilitiesChanged(bool wasUsing, bool capabilitiesChanged);

    void updateDefaultFormat();
    std::optional<VideoCaptureFormat> findDefaultFormat() const;
    // The offered format that matches `requested` (same size, rate within
    // 0.001), else the first offered format of that size; the flag tells
    // whether the match was exact. A missing camera answers the request.
    std::pair<std::optional<VideoCaptureFormat>, bool> closestValidFormat(
        const VideoCaptureFormat& requested) const;
    void maybeHealLegacyFormat();

    bool hasUserSpecifiedSettings() const;
    void storeTo(base::Value::Dict& dict) const;
    void restoreFrom(const base::Value::Dict& dict);

signals:
    void formatChanged();
    void hasFormatChanged();
    void directShowDeviceIdChanged();
    void forceDirectShowChanged();
    void activeCapabilitiesChanged();
    void overridePixelFormatChanged();
    void colorSpaceChanged();
    void colorRangeChanged();
    void frameEffectsChanged();
    void deviceInfoChanged();
    void displayNameChanged();
    void descriptorChanged();

private:
    struct LegacyFormatMarker
    {
        QSize frameSize;
        double frameRate = 0;
    };

    VideoCaptureDevice();
    // Emits formatChanged, then hasFormatChanged when the chosen format's
    // presence differs from `hadFormat`.
    void notifyFormatChanged(bool hadFormat);

    QString m_deviceId;
    QString m_directShowDeviceId;
    QString m_displayName;
    bool m_forceDirectShow = false;
    int m_overridePixelFormat = 0;
    ColorSpace m_colorSpace = ColorSpace::Default;
    ColorRange m_colorRange = ColorRange::Default;
    FrameEffectSettings m_frameEffects;
    std::optional<VideoCaptureFormat> m_chosenFormat;
    std::optional<VideoCaptureFormat> m_defaultFormat;
    std::optional<LegacyFormatMarker> m_legacyFormat;
    std::optional<streamcore::VideoCaptureDeviceInfo> m_deviceInfo;
    std::vector<streamcore::VideoCaptureFormat> m_directShowFormats;
};

} // namespace Orvo
