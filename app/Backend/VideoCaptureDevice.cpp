// Copyright Orvo Studio authors.
#include "Backend/VideoCaptureDevice.h"

#include <algorithm>
#include <cmath>

#include <QtCore/QMetaEnum>

#include "base/logging.h"
#include "base/strings/stringprintf.h"
#include "streamcore/media_constraints/media_stream_constraints_util_video_device.h"

namespace Orvo {

namespace {

// Supported rates arrive in single precision: 29.97 comes back as
// 29.9699993, which still matches a request of 29.97.
constexpr double kFrameRateMatchTolerance = 0.001;
// The constraint selection's ideal rate is 59.9 rounded to single precision
// and widened again, as the capture layer's rates are.
constexpr double kIdealFrameRate = static_cast<double>(59.9f);
constexpr int kIdealWidth = 1920;
constexpr int kIdealHeight = 1080;

const std::vector<streamcore::VideoCaptureFormat>& EmptyFormats()
{
    static const std::vector<streamcore::VideoCaptureFormat> empty;
    return empty;
}

bool SameFormatsInSinglePrecision(const std::vector<streamcore::VideoCaptureFormat>& a,
    const std::vector<streamcore::VideoCaptureFormat>& b)
{
    return a == b; // The capture layer's rates are single precision already.
}

template <typename Enum>
Enum StoredEnum(const base::Value::Dict& dict, std::string_view key, int max)
{
    const std::optional<int> value = dict.FindInt(key);
    return value && *value >= 0 && *value <= max ? static_cast<Enum>(*value) : Enum {};
}

QList<int> DistinctPixelFormats(const std::vector<streamcore::VideoCaptureFormat>& formats,
    const std::function<bool(const streamcore::VideoCaptureFormat&)>& accept)
{
    QList<int> ids;
    for (const streamcore::VideoCaptureFormat& format : formats) {
        if (!accept(format))
            continue;
        const int id = static_cast<int>(fromCr(format.pixel_format));
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

} // namespace

VideoCaptureDevice::VideoCaptureDevice()
{
    connect(&m_frameEffects, &FrameEffectSettings::changed, this,
        &VideoCaptureDevice::frameEffectsChanged);
}

VideoCaptureDevice::VideoCaptureDevice(const base::Value::Dict& stored)
    : VideoCaptureDevice()
{
    restoreFrom(stored);
}

VideoCaptureDevice::VideoCaptureDevice(const streamcore::VideoCaptureDeviceInfo& info)
    : VideoCaptureDevice()
{
    m_deviceId = QString::fromStdString(info.descriptor.device_id);
    m_directShowDeviceId = QString::fromStdString(info.descriptor.direct_show_device_id);
    m_displayName = QString::fromStdString(info.descriptor.display_name());
    m_deviceInfo = info;
    updateDefaultFormat();
}

VideoCaptureDevice::VideoCaptureDevice(const std::string& deviceId, const std::string& displayName)
    : VideoCaptureDevice()
{
    m_deviceId = QString::fromStdString(deviceId);
    m_displayName = QString::fromStdString(displayName);
}

VideoCaptureDevice::~VideoCaptureDevice() = default;

QString VideoCaptureDevice::displayName() const
{
    return isMissing() ? m_displayName + QStringLiteral(" (Missing)") : m_displayName;
}

VideoCaptureDeviceDescriptor VideoCaptureDevice::descriptor() const
{
    return m_deviceInfo ? VideoCaptureDeviceDescriptor(m_deviceInfo->descriptor)
                        : VideoCaptureDeviceDescriptor();
}

VideoCaptureFormat VideoCaptureDevice::format() const
{
    if (m_chosenFormat)
        return *m_chosenFormat;
    if (m_defaultFormat)
        return *m_defaultFormat;
    return VideoCaptureFormat();
}

bool VideoCaptureDevice::usingDirectShowCapabilities() const
{
    return m_deviceInfo && m_forceDirectShow
        && m_deviceInfo->descriptor.capture_api != streamcore::VideoCaptureApi::kWinDirectShow
        && !m_deviceInfo->descriptor.direct_show_device_id.empty();
}

const std::vector<streamcore::VideoCaptureFormat>&
VideoCaptureDevice::activeSupportedFormats() const
{
    if (!m_deviceInfo)
        return EmptyFormats();
    return usingDirectShowCapabilities() ? m_directShowFormats : m_deviceInfo->supported_formats;
}

void VideoCaptureDevice::notifyFormatChanged(bool hadFormat)
{
    emit formatChanged();
    if (hadFormat != m_chosenFormat.has_value())
        emit hasFormatChanged();
}

std::pair<std::optional<VideoCaptureFormat>, bool> VideoCaptureDevice::closestValidFormat(
    const VideoCaptureFormat& requested) const
{
    if (isMissing())
        return { requested, false };
    const std::vector<streamcore::VideoCaptureFormat>& formats = activeSupportedFormats();
    if (formats.empty())
        return { std::nullopt, false };
    const streamcore::VideoCaptureFormat* firstOfSize = nullptr;
    for (const streamcore::VideoCaptureFormat& offered : formats) {
        if (offered.frame_size.width() != requested.frameSize().width()
            || offered.frame_size.height() != requested.frameSize().height())
            continue;
        if (!firstOfSize)
            firstOfSize = &offered;
        if (std::abs(static_cast<double>(offered.frame_rate) - requested.frameRate())
            < kFrameRateMatchTolerance) {
            VideoCaptureFormat match = fromCr(offered);
            match.setIsDefault(requested.isDefault());
            return { match, true };
        }
    }
    if (!firstOfSize)
        return { std::nullopt, false };
    VideoCaptureFormat closest = fromCr(*firstOfSize);
    closest.setIsDefault(requested.isDefault());
    LOG(ERROR) << "Exact format not found for " << requested.toString()
               << ". Using closest match: " << closest.toString();
    return { closest, false };
}

std::optional<VideoCaptureFormat> VideoCaptureDevice::findDefaultFormat() const
{
    if (!m_deviceInfo)
        return std::nullopt;
    streamcore::VideoCaptureDeviceInfo info = *m_deviceInfo;
    if (usingDirectShowCapabilities())
        info.supported_formats = m_directShowFormats;
    if (info.supported_formats.empty())
        return std::nullopt;

    blink::MediaTrackConstraintSetPlatform basic;
    basic.deviceId.exact = { info.descriptor.device_id };
    basic.width.ideal = kIdealWidth;
    basic.height.ideal = kIdealHeight;
    basic.frameRate.ideal = kIdealFrameRate;
    blink::MediaConstraints constraints;
    constraints.Initialize(basic, {});

    blink::VideoDeviceCaptureCapabilities capabilities;
    capabilities.device_capabilities.emplace_back(
        info.descriptor.device_id, "default", info.supported_formats);

    VLOG(2) << "Finding suitable capture format with constraints: " << constraints.ToString()
            << " for device: " << info.descriptor.ToString();
    const blink::VideoCaptureSettings settings = blink::SelectSettingsVideoDeviceCapture(
        capabilities, constraints, kIdealWidth, kIdealHeight, kIdealFrameRate);
    VLOG(2) << "Chose optimal format as "
            << streamcore::VideoCaptureFormat::ToString(settings.Format());
    VideoCaptureFormat chosen = fromCr(settings.Format());
    chosen.setIsDefault(true);
    return chosen;
}

void VideoCaptureDevice::updateDefaultFormat()
{
    if (isMissing())
        return;
    const bool hadFormat = m_chosenFormat.has_value();
    m_defaultFormat = findDefaultFormat();
    if (!m_chosenFormat || m_chosenFormat->isDefault()) {
        m_chosenFormat = m_defaultFormat;
    } else {
        std::optional<VideoCaptureFormat> valid = closestValidFormat(*m_chosenFormat).first;
        m_chosenFormat = valid ? valid : m_defaultFormat;
        maybeHealLegacyFormat();
    }
    notifyFormatChanged(hadFormat);
}

void VideoCaptureDevice::maybeHealLegacyFormat()
{
    if (!m_legacyFormat || !m_deviceInfo)
        return;
    const LegacyFormatMarker marker = *m_legacyFormat;
    m_legacyFormat.reset();
    if (m_chosenFormat && !m_chosenFormat->isDefault() && m_defaultFormat
        && m_defaultFormat->frameSize() == marker.frameSize
        && std::abs(m_defaultFormat->frameRate() - marker.frameRate) < kFrameRateMatchTolerance) {
        m_chosenFormat = m_defaultFormat;
    }
}

void VideoCaptureDevice::setFormat(const VideoCaptureFormat& requested)
{
    m_legacyFormat.reset();
    if (m_chosenFormat && m_chosenFormat->HasSameFrameSizeAndRate(requested)) {
        if (m_chosenFormat->isDefault() == requested.isDefault())
            return;
        m_chosenFormat->setIsDefault(requested.isDefault());
        emit formatChanged();
        return;
    }
    const bool hadFormat = m_chosenFormat.has_value();
    std::optional<VideoCaptureFormat> valid = closestValidFormat(requested).first;
    if (valid) {
        m_chosenFormat = valid;
        notifyFormatChanged(hadFormat);
        return;
    }
    LOG(ERROR) << "No match for format " << requested.toString();
    m_chosenFormat.reset();
    if (hadFormat)
        emit hasFormatChanged();
}

void VideoCaptureDevice::setDefaultFormat()
{
    m_legacyFormat.reset();
    if (m_chosenFormat && m_chosenFormat->isDefault())
        return;
    const bool hadFormat = m_chosenFormat.has_value();
    m_chosenFormat = m_defaultFormat;
    notifyFormatChanged(hadFormat);
}

void VideoCaptureDevice::setDisplayName(const std::string& name)
{
    const QString text = QString::fromStdString(name);
    if (text == m_displayName)
        return;
    m_displayName = text;
    emit displayNameChanged();
}

void VideoCaptureDevice::setForceDirectShow(bool force)
{
    if (force == m_forceDirectShow)
        return;
    m_forceDirectShow = force;
    updateDefaultFormat();
    emit forceDirectShowChanged();
    emit activeCapabilitiesChanged();
}

void VideoCaptureDevice::setOverridePixelFormatId(int pixelFormat)
{
    if (pixelFormat == m_overridePixelFormat)
        return;
    m_overridePixelFormat = pixelFormat;
    emit overridePixelFormatChanged();
}

void VideoCaptureDevice::setColorSpace(ColorSpace colorSpace)
{
    if (colorSpace == m_colorSpace)
        return;
    m_colorSpace = colorSpace;
    emit colorSpaceChanged();
}

void VideoCaptureDevice::setColorRange(ColorRange colorRange)
{
    if (colorRange == m_colorRange)
        return;
    m_colorRange = colorRange;
    emit colorRangeChanged();
}

std::optional<gfx::ColorSpace> VideoCaptureDevice::colorSpaceAsGfxColorSpace() const
{
    using P = gfx::ColorSpace::PrimaryID;
    using T = gfx::ColorSpace::TransferID;
    using M = gfx::ColorSpace::MatrixID;
    using R = gfx::ColorSpace::RangeID;
    std::optional<gfx::ColorSpace> space;
    switch (m_colorSpace) {
    case ColorSpace::SRGB:
        space = gfx::ColorSpace(P::kBT709, T::kSRGB, M::kRGB, R::kFull);
        break;
    case ColorSpace::Rec709:
        space = gfx::ColorSpace(P::kBT709, T::kBT709, M::kBT709, R::kLimited);
        break;
    case ColorSpace::Rec601:
        space = gfx::ColorSpace(P::kSMPTE170M, T::kSMPTE170M, M::kSMPTE170M, R::kLimited);
        break;
    case ColorSpace::Rec2100PQ:
        space = gfx::ColorSpace(P::kBT2020, T::kPQ, M::kRGB, R::kFull);
        break;
    case ColorSpace::Rec2100HLG:
        space = gfx::ColorSpace(P::kBT2020, T::kHLG, M::kRGB, R::kFull);
        break;
    case ColorSpace::Default:
        break;
    }
    if (m_colorRange == ColorRange::Default)
        return space;
    const gfx::ColorSpace base
        = space.value_or(gfx::ColorSpace(P::kBT709, T::kSRGB, M::kRGB, R::kFull));
    return gfx::ColorSpace(base.GetPrimaryID(), base.GetTransferID(), base.GetMatrixID(),
        m_colorRange == ColorRange::Limited ? R::kLimited : R::kFull);
}

QList<int> VideoCaptureDevice::availablePixelFormatIds() const
{
    QList<int> ids { 0 };
    ids.append(DistinctPixelFormats(activeSupportedFormats(), [](const auto&) { return true; }));
    return ids;
}

QStringList VideoCaptureDevice::availablePixelFormatNames() const
{
    QStringList names;
    for (int id : availablePixelFormatIds())
        names.append(id == 0 ? QStringLiteral("Default")
                             : QString::fromStdString(VideoCaptureFormat::PixelFormatName(id)));
    return names;
}

QList<int> VideoCaptureDevice::selectedFormatPixelFormatIds() const
{
    if (!m_chosenFormat || isMissing())
        return {};
    const VideoCaptureFormat chosen = *m_chosenFormat;
    return DistinctPixelFormats(activeSupportedFormats(), [&chosen](const auto& format) {
        return format.frame_size.width() == chosen.frameSize().width()
            && format.frame_size.height() == chosen.frameSize().height()
            && std::abs(static_cast<double>(format.frame_rate) - chosen.frameRate())
            < kFrameRateMatchTolerance;
    });
}

namespace {

const std::vector<std::pair<int, QString>>& SortedPixelFormats()
{
    static const std::vector<std::pair<int, QString>> sorted = [] {
        std::vector<std::pair<int, QString>> all;
        for (int id = 1; id <= VideoCaptureFormat::kMaxPixelFormat; ++id)
            all.emplace_back(id, QString::fromStdString(VideoCaptureFormat::PixelFormatName(id)));
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
            return a.second.compare(b.second, Qt::CaseInsensitive) < 0;
        });
        return all;
    }();
    return sorted;
}

} // namespace

// static
QList<int> VideoCaptureDevice::allPixelFormatIds()
{
    QList<int> ids;
    for (const auto& [id, name] : SortedPixelFormats())
        ids.append(id);
    return ids;
}

// static
QStringList VideoCaptureDevice::allPixelFormatNames()
{
    QStringList names;
    for (const auto& [id, name] : SortedPixelFormats())
        names.append(name);
    return names;
}

void VideoCaptureDevice::setDeviceInfo(const streamcore::VideoCaptureDeviceInfo& info)
{
    if (isMissing()) {
        setDisplayName(info.descriptor.display_name());
        m_deviceInfo = info;
        m_directShowDeviceId = QString::fromStdString(info.descriptor.direct_show_device_id);
        updateDefaultFormat();
        emit directShowDeviceIdChanged();
        emit deviceInfoChanged();
        emit activeCapabilitiesChanged();
        emit descriptorChanged();
        return;
    }
    if (info.descriptor.direct_show_device_id != m_deviceInfo->descriptor.direct_show_device_id) {
        m_deviceInfo->descriptor.direct_show_device_id = info.descriptor.direct_show_device_id;
        m_directShowDeviceId = QString::fromStdString(info.descriptor.direct_show_device_id);
        emit directShowDeviceIdChanged();
    }
}

void VideoCaptureDevice::updateFromEnumeration(const streamcore::VideoCaptureDeviceInfo& info,
    const std::vector<streamcore::VideoCaptureFormat>& directShowFormats)
{
    const bool wasUsing = usingDirectShowCapabilities();
    const bool formatsDiffer
        = !SameFormatsInSinglePrecision(directShowFormats, m_directShowFormats);
    m_directShowFormats = directShowFormats;
    if (isMissing()) {
        setDeviceInfo(info);
        return;
    }
    if (info.descriptor.direct_show_device_id != m_deviceInfo->descriptor.direct_show_device_id) {
        m_deviceInfo->descriptor.direct_show_device_id = info.descriptor.direct_show_device_id;
        m_directShowDeviceId = QString::fromStdString(info.descriptor.direct_show_device_id);
        emit directShowDeviceIdChanged();
        emit descriptorChanged();
    }
    notifyIfActiveCapabilitiesChanged(wasUsing, formatsDiffer);
}

void VideoCaptureDevice::notifyIfActiveCapabilitiesChanged(bool wasUsing, bool capabilitiesChanged)
{
    const bool using_ = usingDirectShowCapabilities();
    if (using_ != wasUsing || (capabilitiesChanged && using_)) {
        updateDefaultFormat();
        emit activeCapabilitiesChanged();
    }
}

void VideoCaptureDevice::setDirectShowSupportedFormats(
    const std::vector<streamcore::VideoCaptureFormat>& formats)
{
    if (formats == m_directShowFormats)
        return;
    const bool wasUsing = usingDirectShowCapabilities();
    m_directShowFormats = formats;
    if (wasUsing || usingDirectShowCapabilities()) {
        updateDefaultFormat();
        emit activeCapabilitiesChanged();
    }
}

void VideoCaptureDevice::resetDeviceInfo()
{
    if (isMissing())
        return;
    const streamcore::VideoCaptureDeviceDescriptor dropped = m_deviceInfo->descriptor;
    m_deviceInfo.reset();
    emit deviceInfoChanged();
    emit activeCapabilitiesChanged();
    if (!(dropped.device_id.empty()
            && dropped.capture_api == streamcore::VideoCaptureApi::kUnknown))
        emit descriptorChanged();
}

bool VideoCaptureDevice::hasUserSpecifiedSettings() const
{
    return hasUserSpecifiedFormat() || m_forceDirectShow || m_overridePixelFormat != 0
        || m_colorSpace != ColorSpace::Default || m_colorRange != ColorRange::Default
        || !m_frameEffects.backgroundSettings().isDefault();
}

void VideoCaptureDevice::storeTo(base::Value::Dict& dict) const
{
    dict.Set("displayName", m_displayName.toStdString());
    dict.Set("deviceId", m_deviceId.toStdString());
    dict.Set("directShowDeviceId", m_directShowDeviceId.toStdString());
    dict.Set("forceDirectShow", m_forceDirectShow);
    if (m_overridePixelFormat != 0)
        dict.Set("overridePixelFormat", m_overridePixelFormat);
    if (m_colorSpace != ColorSpace::Default)
        dict.Set("colorSpace", static_cast<int>(m_colorSpace));
    if (m_colorRange != ColorRange::Default)
        dict.Set("colorRange", static_cast<int>(m_colorRange));
    if (!m_frameEffects.backgroundSettings().isDefault()) {
        base::Value::Dict effects;
        m_frameEffects.storeTo(effects);
        dict.Set("frameEffects", std::move(effects));
    }
    if (!hasUserSpecifiedFormat())
        return;
    if (m_legacyFormat) {
        // Not seen with the camera since it was read in the old form: keep
        // the old form, so a session opened without the camera loses nothing.
        m_chosenFormat->storeTo(dict);
        return;
    }
    base::Value::Dict format;
    m_chosenFormat->storeTo(format);
    dict.Set("format", std::move(format));
}

void VideoCaptureDevice::restoreFrom(const base::Value::Dict& dict)
{
    const std::optional<VideoCaptureFormat> before = m_chosenFormat;

    if (const std::string* name = dict.FindString("displayName"))
        setDisplayName(*name);
    if (const std::string* id = dict.FindString("deviceId"))
        m_deviceId = QString::fromStdString(*id);
    if (const std::string* id = dict.FindString("directShowDeviceId")) {
        const QString text = QString::fromStdString(*id);
        if (text != m_directShowDeviceId) {
            m_directShowDeviceId = text;
            emit directShowDeviceIdChanged();
        }
    }
    const bool force = dict.FindBool("forceDirectShow").value_or(false);
    if (force != m_forceDirectShow) {
        m_forceDirectShow = force;
        updateDefaultFormat();
        emit forceDirectShowChanged();
        emit activeCapabilitiesChanged();
    }
    const int overridePixelFormat
        = StoredEnum<int>(dict, "overridePixelFormat", VideoCaptureFormat::kMaxPixelFormat);
    if (overridePixelFormat != m_overridePixelFormat) {
        m_overridePixelFormat = overridePixelFormat;
        emit overridePixelFormatChanged();
    }
    setColorSpace(StoredEnum<ColorSpace>(dict, "colorSpace", 5));
    setColorRange(StoredEnum<ColorRange>(dict, "colorRange", 2));
    if (const base::Value::Dict* effects = dict.FindDict("frameEffects"))
        m_frameEffects.restoreFrom(*effects);
    else
        m_frameEffects.background()->setValues({});

    VideoCaptureFormat stored;
    bool readFormat = false;
    if (const base::Value::Dict* format = dict.FindDict("format")) {
        readFormat = stored.restoreFrom(*format);
        m_legacyFormat.reset();
    } else {
        readFormat = stored.restoreFrom(dict);
        if (readFormat)
            m_legacyFormat = LegacyFormatMarker { stored.frameSize(), stored.frameRate() };
    }

    if (readFormat) {
        const auto [valid, exact] = closestValidFormat(stored);
        if (valid) {
            if (!exact && !isMissing())
                LOG(WARNING) << "Exact format not found for device " << m_deviceId.toStdString();
            m_chosenFormat = valid;
            maybeHealLegacyFormat();
        } else {
            LOG(WARNING) << base::StringPrintf(
                "Failed to restore format for device %s. Using default format.",
                m_deviceId.toStdString().c_str());
            m_chosenFormat = m_defaultFormat;
            m_legacyFormat.reset();
        }
        VLOG(2) << "Restoring [CaptureDevice name=\"" << m_displayName.toStdString() << "\" id=\""
                << m_deviceId.toStdString()
                << "\" format=" << (m_chosenFormat ? m_chosenFormat->toString() : std::string())
                << "]";
    } else {
        m_legacyFormat.reset();
        if (hasUserSpecifiedFormat())
            m_chosenFormat = m_defaultFormat;
    }

    if (before.has_value() != m_chosenFormat.has_value()) {
        emit formatChanged();
        emit hasFormatChanged();
    } else if (before
        && (!(*before == *m_chosenFormat) || before->isDefault() != m_chosenFormat->isDefault())) {
        emit formatChanged();
    }
}

} // namespace Orvo
