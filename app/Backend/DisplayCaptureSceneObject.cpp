// Copyright Orvo Studio authors.
#include "Backend/DisplayCaptureSceneObject.h"

#include <QtCore/QDebug>

#include "Backend/BackendServiceOwner.h"
#include "Backend/System.h"
#include "RuntimeSwitches.h"
#include "base/json/json_writer.h"
#include "base/logging.h"

namespace Orvo {

namespace {

// Layers of versions 1 and 2 were laid out at this fixed implicit size.
constexpr double kVersion2Width = 640;
constexpr double kVersion2Height = 360;
// A scale factor at or below this counts as 0.
constexpr float kMinScaleFactor = 1.0f / (1 << 20);

float MigrationFactor(double target, int size)
{
    const float factor = size > 0 ? static_cast<float>(target / size) : 0.0f;
    return factor > kMinScaleFactor ? factor : 0.0f;
}

} // namespace

DisplayCaptureSceneObject::DisplayCaptureSceneObject(QObject* parent)
    : SceneObject(parent)
{
    if (IsHeadlessModeEnabled()) {
        m_supported = false;
        LOG(ERROR)
            << "Display capture sources are unsupported in headless or software-rendering mode.";
        return;
    }
    connect(
        &m_session, &DisplayCaptureSession::captureCursorChanged, this, [this] { requestStore(); });
    connect(this, &DisplayCaptureSceneObject::fullscreenCaptureChanged, this,
        [this] { requestStore(); });
    connect(
        this, &DisplayCaptureSceneObject::storedSourceChanged, this, [this] { requestStore(); });
    connect(&m_session, &DisplayCaptureSession::started, this, [this] {
        restoreComplete();
        clearLastError();
    });
    connect(&m_session, &DisplayCaptureSession::stopped, this, [this] { m_sourceLoaded = false; });
    connect(&m_session, &DisplayCaptureSession::stoppedOnError, this,
        &DisplayCaptureSceneObject::onStoppedOnError);
    connect(&m_session, &DisplayCaptureSession::sourceResized, this,
        &DisplayCaptureSceneObject::onSourceResized);
    connect(&m_session, &DisplayCaptureSession::isCapturingChanged, this,
        &DisplayCaptureSceneObject::isCapturingChanged);
    connect(&m_session, &DisplayCaptureSession::isStateTransitioningChanged, this,
        &DisplayCaptureSceneObject::isStateTransitioningChanged);
    connect(&m_session, &DisplayCaptureSession::frameRelayChanged, this,
        &DisplayCaptureSceneObject::frameRelayChanged);
    if (BackendServiceOwner::IsRegistered()) {
        m_system = System::Get();
        connect(m_system, &System::fullscreenStateChanged, this,
            &DisplayCaptureSceneObject::updateFullscreenSource);
        connect(m_system, &System::captureSourcesChanged, this,
            &DisplayCaptureSceneObject::resolveStoredSource);
    }
}

DisplayCaptureSceneObject::~DisplayCaptureSceneObject() = default;

void DisplayCaptureSceneObject::setIsActive(bool active)
{
    if (active == m_isActive)
        return;
    m_isActive = active;
    emit isActiveChanged();
    maybeReconfigureCaptureSession();
}

void DisplayCaptureSceneObject::setCaptureSourceValue(const QVariant& captureSource)
{
    if (captureSource == m_captureSource)
        return;
    m_captureSource = captureSource;
    emit captureSourceChanged();
    maybeReconfigureCaptureSession();
}

void DisplayCaptureSceneObject::setCaptureSource(const QVariant& captureSource)
{
    if (captureSource == m_captureSource)
        return;
    if (captureSource.canConvert<CaptureSource>() && captureSource.isValid())
        setStoredSource(captureSource.value<CaptureSource>());
    setCaptureSourceValue(captureSource);
}

void DisplayCaptureSceneObject::resetCaptureSource()
{
    if (m_activeFullscreenCapture)
        return;
    setIsActive(false);
    setCaptureSourceValue(QVariant::fromValue(CaptureSource()));
    setStoredSource(std::nullopt);
}

void DisplayCaptureSceneObject::setStoredSource(std::optional<CaptureSource> source)
{
    if (source == m_storedSource)
        return;
    m_storedSource = std::move(source);
    emit storedSourceChanged();
}

std::optional<CaptureSource> DisplayCaptureSceneObject::configuredSource() const
{
    if (!m_captureSource.isValid() || !m_captureSource.canConvert<CaptureSource>())
        return std::nullopt;
    return m_captureSource.value<CaptureSource>();
}

void DisplayCaptureSceneObject::setFullscreenCapture(bool fullscreen)
{
    if (fullscreen == m_fullscreenCapture)
        return;
    m_fullscreenCapture = fullscreen;
    updateFullscreenSource();
    emit fullscreenCaptureChanged();
}

void DisplayCaptureSceneObject::setCursorZoom(double zoom)
{
    zoom = 1.0;
    if (zoom == m_cursorZoom)
        return;
    m_cursorZoom = zoom;
    emit cursorZoomChanged();
}

QString DisplayCaptureSceneObject::defaultBaseName() const
{
    if (const std::optional<CaptureSource> source = configuredSource())
        return source->name();
    return SceneObject::defaultBaseName();
}

void DisplayCaptureSceneObject::maybeReconfigureCaptureSession()
{
    if (!m_supported)
        return;
    const std::optional<CaptureSource> configured = configuredSource();
    const bool hasCurrent = m_session.hasCaptureSource();
    bool changed = false;
    if (configured.has_value() != hasCurrent)
        changed = true;
    else if (configured)
        changed = !configured->isEquivalentConfiguration(m_session.captureSource());
    const bool running = m_session.isCapturing() || m_session.isStateTransitioning();
    if (running == m_isActive && !changed)
        return;
    if (running != m_isActive && !m_isActive) {
        m_session.stop();
        return;
    }
    if (changed)
        initializeImplicitSize(0, 0);
    if (m_isActive && configured && !configured->id().isEmpty()) {
        if (!configured->isDisplay() && !verifyRestoredWindow())
            return;
        if (restoring())
            setAsyncRestore(true);
        m_session.start(*configured);
    }
}

void DisplayCaptureSceneObject::updateFullscreenSource()
{
    const bool fullscreenWindow
        = m_fullscreenCapture && m_system && m_system->hasFullscreenWindow();
    if (fullscreenWindow != m_activeFullscreenCapture) {
        m_activeFullscreenCapture = fullscreenWindow;
        emit activeFullscreenCaptureChanged();
    }
    if (fullscreenWindow) {
        setIsActive(true);
        setCaptureSourceValue(QVariant::fromValue(m_system->fullscreenWindow()));
        return;
    }
    if (!m_storedSource) {
        setCaptureSourceValue(QVariant());
        return;
    }
    const std::optional<CaptureSource> configured = configuredSource();
    if (configured && configured->isEquivalentConfiguration(*m_storedSource))
        return;
    setCaptureSourceValue(QVariant::fromValue(*m_storedSource));
}

bool DisplayCaptureSceneObject::verifyRestoredWindow()
{
    if (!m_verifyRestoredWindow || m_activeFullscreenCapture)
        return true;
    if (!m_system || !m_system->hasWindowList())
        return false;
    m_verifyRestoredWindow = false;
    const std::optional<CaptureSource> stored = configuredSource();
    const std::optional<CaptureSource> listed
        = m_system->findWindow(stored->systemId().toLongLong());
    if (listed && listed->name() == stored->name())
        return true;
    if (const std::optional<CaptureSource> named = m_system->findWindowByTitle(stored->name())) {
        LOG(INFO) << "Restored window source found again by its name";
        setStoredSource(*named);
        setCaptureSourceValue(QVariant::fromValue(*named));
        return false; // The new source value has started the capture.
    }
    LOG(WARNING) << "Restored window source is not open: nothing is captured";
    return false;
}

void DisplayCaptureSceneObject::resolveStoredSource()
{
    if (m_verifyRestoredWindow) {
        maybeReconfigureCaptureSession();
        return;
    }
    // A display source restored before the displays were read has no
    // platform id yet; resolve it now.
    if (!m_storedSource || m_storedSource->id().isEmpty() || !m_storedSource->systemId().isEmpty()
        || !m_system || m_system->displays().empty())
        return;
    CaptureSource source = *m_storedSource;
    source.updateFromScreen(m_system->displays());
    source.updateDisplayInfo(m_system->displays(), std::nullopt);
    m_verifyRestoredWindow = !source.isDisplay();
    setStoredSource(source);
    if (!m_activeFullscreenCapture)
        setCaptureSourceValue(QVariant::fromValue(source));
}

void DisplayCaptureSceneObject::onSourceResized(QSize size)
{
    if (size.width() < 2 || size.height() < 2)
        return;
    if (!m_sourceLoaded) {
        initializeImplicitSize(size.width(), size.height());
        m_sourceLoaded = true;
        return;
    }
    setImplicitSize(size.width(), size.height());
}

void DisplayCaptureSceneObject::onStoppedOnError(const streamcore::Error& error)
{
    std::string text;
    base::JSONWriter::Write(streamcore::ToValue(error), &text);
    LOG(WARNING) << "Screen Capture Error: " << text;
    logError(error);
    if (restoring())
        restoreComplete();
    m_sourceLoaded = false;
}

void DisplayCaptureSceneObject::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    SceneObject::storeToImpl(dict, withId);
    storeVersion(dict, kStoreVersion);
    if (m_storedSource) {
        dict.Set("sourceId", m_storedSource->id().toStdString());
        dict.Set("sourceName", m_storedSource->name().toStdString());
    }
    dict.Set("isActive", m_isActive);
    dict.Set("captureCursor", m_session.captureCursor());
    dict.Set("autoFullscreen", m_fullscreenCapture);
    dict.Set("cursorZoom", m_cursorZoom);
    dict.Set("oldImplicitWidth", static_cast<int>(implicitWidth()));
    dict.Set("oldImplicitHeight", static_cast<int>(implicitHeight()));
}

void DisplayCaptureSceneObject::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    setAsyncRestore(false);
    setIsActive(false);
    SceneObject::restoreFromImpl(std::move(context), dict);
    for (const char* key : { "version", "sourceId", "sourceName", "displayId", "displayName",
             "isActive", "isNeedToPlay", "captureCursor", "autoFullscreen", "cursorZoom",
             "oldImplicitWidth", "oldImplicitHeight" })
        keptStoredKeys().Remove(key);

    const int version = restoreVersion(dict);
    initializeImplicitSize(dict.FindInt("oldImplicitWidth").value_or(0),
        dict.FindInt("oldImplicitHeight").value_or(0));
    const char* idKey = version == 1 ? "displayId" : "sourceId";
    const char* nameKey = version == 1 ? "displayName" : "sourceName";
    const std::string* storedId = dict.FindString(idKey);
    const std::string* storedName = dict.FindString(nameKey);
    CaptureSource source(storedId ? QString::fromStdString(*storedId) : QString(), QString(),
        storedName ? QString::fromStdString(*storedName) : QString(), /*isDisplay=*/true);
    if (const std::optional<bool> fullscreen = dict.FindBool("autoFullscreen"))
        setFullscreenCapture(*fullscreen);

    const std::vector<display::Display> displays
        = m_system ? m_system->displays() : std::vector<display::Display>();
    if (!source.id().isEmpty() && !displays.empty()) {
        source.updateFromScreen(displays);
        const bool found = source.updateDisplayInfo(displays, std::nullopt);
        if (version < kStoreVersion && found && source.isDisplay()) {
            setScaleX(scaleX() * MigrationFactor(kVersion2Width, source.displaySize().width()));
            setScaleY(scaleY() * MigrationFactor(kVersion2Height, source.displaySize().height()));
        }
    }
    if (const std::optional<bool> cursor = dict.FindBool("captureCursor"))
        m_session.setCaptureCursor(*cursor);
    setIsActive(dict.FindBool(version >= 3 ? "isActive" : "isNeedToPlay").value_or(false));
    // Also a source without an id is the stored one: it keeps its keys.
    m_verifyRestoredWindow = !source.id().isEmpty() && !source.isDisplay();
    setStoredSource(source);
    setCaptureSourceValue(QVariant::fromValue(source));
    if (const std::optional<double> zoom = dict.FindDouble("cursorZoom"))
        setCursorZoom(*zoom);
    if (m_fullscreenCapture)
        updateFullscreenSource();
}

} // namespace Orvo
