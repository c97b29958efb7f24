// Copyright Orvo Studio authors.
#include "Backend/WindowStateHandlerImpl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>

#include "base/functional/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/time/time.h"
#include "components/prefs/pref_service.h"
#include "streamcore/local_state.h"

namespace Orvo {

namespace {

constexpr char kWindowPropertiesKey[] = "_window_properties";
constexpr char kMaximizedKey[] = "maximized";
constexpr char kScreenKey[] = "screen";
constexpr char kDpiKey[] = "dpi";
constexpr char kGeometryKey[] = "geometry";
// Window moves and resizes come in bursts while the user drags: one write
// per burst is enough, and a timer that a burst does not restart bounds how
// stale the file can be.
constexpr base::TimeDelta kSaveDelay = base::Milliseconds(250);
// A placement smaller than this in either direction is not worth restoring:
// the user could hardly find and grab the window.
constexpr int kMinimumRestoredExtent = 100;
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

WindowStateHandler* g_replacementHandler = nullptr;
bool g_prefsServiceOverridden = false;
PrefService* g_prefsServiceForTesting = nullptr;

double DpiRatio(const QScreen* screen)
{
    if (!screen)
        return 1.0;
    return screen->logicalDotsPerInch() / screen->physicalDotsPerInch();
}

std::string ToKey(const QString& key) { return key.toStdString(); }

// Whole texts only: QString's parsers ignore surrounding blanks.
bool HasSurroundingBlanks(QStringView text)
{
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}

std::optional<int> ParseInt(QStringView text)
{
    if (HasSurroundingBlanks(text))
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> ParseDouble(QStringView text)
{
    if (HasSurroundingBlanks(text))
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString DoubleText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

// "WxH" split into exactly two parts.
template <typename Number, typename Parse>
std::optional<std::pair<Number, Number>> ParsePair(QStringView text, Parse parse)
{
    const auto parts = text.split(u'x');
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<Number> first = parse(parts[0]);
    const std::optional<Number> second = parse(parts[1]);
    if (!first || !second)
        return std::nullopt;
    return std::make_pair(*first, *second);
}

// "X,Y,WxH": three parts at the commas, the third one a pair.
template <typename Number, typename Parse>
std::optional<std::pair<std::pair<Number, Number>, std::pair<Number, Number>>> ParseRect(
    QStringView text, Parse parse)
{
    const auto parts = text.split(u',');
    if (parts.size() != 3)
        return std::nullopt;
    const std::optional<Number> x = parse(parts[0]);
    const std::optional<Number> y = parse(parts[1]);
    const auto size = ParsePair<Number>(parts[2], parse);
    if (!x || !y || !size)
        return std::nullopt;
    return std::make_pair(std::make_pair(*x, *y), *size);
}

// The geometry is valid when its last column and row do not wrap around,
// which needs a width and a height of at least 1. Computed in 64 bits: the
// stored numbers come from a file and may be anything.
bool IsStoredGeometryValid(int x, int y, int width, int height)
{
    const int64_t right = int64_t { x } + width - 1;
    const int64_t bottom = int64_t { y } + height - 1;
    return right >= x && bottom >= y && right <= std::numeric_limits<int>::max()
        && bottom <= std::numeric_limits<int>::max();
}

bool IsLargeEnough(const QRect& geometry)
{
    return geometry.isValid() && geometry.width() >= kMinimumRestoredExtent
        && geometry.height() >= kMinimumRestoredExtent;
}

QRect ScaledSize(const QRect& geometry, double ratio)
{
    // std::lround rounds halves away from zero.
    return QRect(geometry.topLeft(),
        QSize(static_cast<int>(std::lround(geometry.width() * ratio)),
            static_cast<int>(std::lround(geometry.height() * ratio))));
}

void ApplyWindowStateConfig(QWindow* window, QScreen* screen, const QRect& geometry, bool maximized)
{
    CHECK(window);
    CHECK(screen);
    window->setScreen(screen);
    if (maximized) {
        // Start on the right screen, so the window manager maximizes it there.
        window->setPosition(screen->geometry().topLeft());
        window->showMaximized();
        return;
    }
    window->setGeometry(geometry);
    window->show();
}

void ApplyDefaultWindowState(QWindow* window, WindowDefault fallback)
{
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Without any screen there is nowhere to place a window: Qt has no
    // platform output at all, which our start-up never allows.
    CHECK(screen) << "no screen to place the window on";

    QRect geometry = window->geometry();
    if (fallback == WindowDefault::kMaximized) {
        ApplyWindowStateConfig(window, screen, geometry, /*maximized=*/true);
        return;
    }

    const double ratio = DpiRatio(screen);
    geometry = ScaledSize(geometry, ratio);

    // Pushed inwards, the window ends one pixel short of the right and bottom
    // edges (right() is the last column inside).
    const QRect available = screen->availableGeometry();
    geometry.moveTo(std::max(available.left(), std::min(geometry.left(), available.right() - geometry.width())),
        std::max(available.top(), std::min(geometry.top(), available.bottom() - geometry.height())));
    geometry = geometry.intersected(available);

    if (!IsLargeEnough(geometry))
        geometry = ScaledSize(QRect(0, 0, kDefaultWidth, kDefaultHeight), ratio);

    if (fallback == WindowDefault::kCentered)
        geometry.moveCenter(available.center());

    ApplyWindowStateConfig(window, screen, geometry, /*maximized=*/false);
}

} // namespace

WindowStateHandlerImpl::WindowStateHandlerImpl()
{
    if (PrefService* prefs = GetPrefsService()) {
        const base::Value::Dict& store = prefs->GetDict(streamcore::prefs::kUiStore);
        if (const base::Value::Dict* properties = store.FindDict(kWindowPropertiesKey))
            m_properties = properties->Clone();
    }
}

WindowStateHandlerImpl::~WindowStateHandlerImpl() { DCHECK_CALLED_ON_VALID_SEQUENCE(m_sequenceChecker); }

// static
void WindowStateHandlerImpl::SetGlobalWindowStateHandlerForTesting(WindowStateHandler* handler)
{
    g_replacementHandler = handler;
}

// static
void WindowStateHandlerImpl::ClearGlobalWindowStateHandlerForTesting() { g_replacementHandler = nullptr; }

// static
WindowStateHandler* WindowStateHandlerImpl::GetCurrent()
{
    if (g_replacementHandler)
        return g_replacementHandler;
    // Made once, on first use, and kept for the life of the process.
    static WindowStateHandlerImpl* const defaultHandler = new WindowStateHandlerImpl();
    return defaultHandler;
}

// static
PrefService* WindowStateHandlerImpl::GetPrefsService()
{
    if (g_prefsServiceOverridden)
        return g_prefsServiceForTesting;
    return streamcore::GetLocalState();
}

// static
void WindowStateHandlerImpl::SetPrefsServiceForTesting(PrefService* service)
{
    g_prefsServiceOverridden = true;
    g_prefsServiceForTesting = service;
}

// static
void WindowStateHandlerImpl::ClearPrefsServiceForTesting()
{
    g_prefsServiceOverridden = false;
    g_prefsServiceForTesting = nullptr;
}

void WindowStateHandlerImpl::RegisterWindow(QWindow* window, const QString& name)
{
    DCHECK_CALLED_ON_VALID_SEQUENCE(m_sequenceChecker);
    CHECK(window);
    // This handler is the context: the connections end with either object.
    connect(window, &QWindow::windowStateChanged, this,
        [this, window, name] { ScheduleSaveWindowState(window, name); });
    // A maximized window's geometry is the screen's, not the user's choice.
    const auto onGeometryChanged = [this, window, name] {
        if (window->windowState() != Qt::WindowMaximized)
            ScheduleSaveWindowState(window, name);
    };
    connect(window, &QWindow::xChanged, this, onGeometryChanged);
    connect(window, &QWindow::yChanged, this, onGeometryChanged);
    connect(window, &QWindow::widthChanged, this, onGeometryChanged);
    connect(window, &QWindow::heightChanged, this, onGeometryChanged);
}

void WindowStateHandlerImpl::ScheduleSave(const QString& name, StoredWindowState state)
{
    DCHECK_CALLED_ON_VALID_SEQUENCE(m_sequenceChecker);
    m_pendingStates.insert_or_assign(name, std::move(state));
    StartSaveTimer();
}

void WindowStateHandlerImpl::ScheduleSaveWindowState(QWindow* window, const QString& name)
{
    DCHECK_CALLED_ON_VALID_SEQUENCE(m_sequenceChecker);
    CHECK(window);
    StoredWindowState state;
    state.screen = window->screen();
    state.screenName = state.screen ? state.screen->name() : QString();
    state.geometry = window->geometry();
    // Minimized or full-screen count as not maximized and keep their
    // current geometry.
    state.maximized = window->windowState() == Qt::WindowMaximized;
    state.dpiRatio = DpiRatio(state.screen);
    GetCurrent()->ScheduleSave(name, std::move(state));
}

std::optional<WindowStateHandler::StoredWindowState> WindowStateHandlerImpl::LoadWindowState(const QString& name)
{
    DCHECK_CALLED_ON_VALID_SEQUENCE(m_sequenceChecker);
    PrefService* prefs = GetPrefsService();
    if (!prefs)
        return std::nullopt;
    const base::Value::Dict* entry = prefs->GetDict(streamcore::prefs::kUiStore).FindDict(ToKey(name));
    if (!entry)
        return std::nullopt;
    const base::Value* maximized = entry->Find(kMaximizedKey);
    const std::string* screen = entry->FindString(kScreenKey);
    const base::Value* dpi = entry->Find(kDpiKey);
    if (!maximized || !maximized->is_bool() || !screen || !dpi || !(dpi->is_int() || dpi->is_double()))
        return std::nullopt;

    StoredWindowState state;
    state.screenName = QString::fromStdString(*screen);
    state.maximized = maximized->GetBool();
    state.dpiRatio = *dpi->GetIfDouble();
    if (state.maximized)
        return state; // With a null geometry.

    const base::Value::Dict* geometry = entry->FindDict(kGeometryKey);
    if (!geometry)
        return std::nullopt;
    const base::Value* values[] = { geometry->Find("x"), geometry->Find("y"), geometry->Find("width"),
        geometry->Find("height") };
    for (const base::Value* value : values) {
        if (!value || !value->is_int())
            return std::nullopt;
    }
    const int x = values[0]->GetInt(), y = values[1]->GetInt();
    const int width = values[2]->GetInt(), height = values[3]->GetInt();
    if (!IsStoredGeometryValid(x, y, width, height))
        return std::nullopt;
    state.geometry = QRect(x, y, width, height);
    return state;
}

void WindowStateHandlerImpl::RestoreAndApplyWindowState(QWindow* window, const QString& name, WindowDefault fallback)
{
    DCHECK_CALLED_ON_VALID_SEQUENCE(m_sequenceChecker);
    CHECK(window);
    const std::optional<StoredWindowState> state = LoadWindowState(name);
    // Registered first, so the placement applied below is itself saved.
    RegisterWindow(window, name);
    if (!state) {
        ApplyDefaultWindowState(window, fallback);
        return;
    }

    QScreen* screen = nullptr;
    for (QScreen* candidate : QGuiApplication::screens()) {
        if (candidate->name() == state->screenName) {
            screen = candidate;
            break;
        }
    }
    if (!screen) {
        LOG(WARNING) << "Failed to restore window due to invalid screen name.";
        ApplyDefaultWindowState(window, fallback);
        return;
    }
    // Exact comparison: any change of the screen's scale makes the saved
    // pixels mean something else. NaN compares unequal.
    if (!(DpiRatio(screen) == state->dpiRatio)) {
        LOG(WARNING) << "Failed to restore window due to invalid DPI.";
        ApplyDefaultWindowState(window, fallback);
        return;
    }
    if (state->maximized) {
        ApplyWindowStateConfig(window, screen, state->geometry, /*maximized=*/true);
        return;
    }
    if (!IsLargeEnough(state->geometry)) {
        LOG(WARNING) << "Failed to restore window due to invalid geometry.";
        ApplyDefaultWindowState(window, fallback);
        return;
    }
    if (!screen->availableGeometry().contains(state->geometry)) {
        LOG(WARNING) << "Failed to restore window due to invalid position.";
        ApplyDefaultWindowState(window, fallback);
        return;
    }
    ApplyWindowStateConfig(window, screen, state->geometry, /*maximized=*/false);
}

void WindowStateHandlerImpl::StorePropertyValue(const QString& key, base::Value value)
{
    DCHECK_CALLED_ON_VALID_SEQUENCE(m_sequenceChecker);
    if (key.isEmpty())
        return;
    m_properties.SetByDottedPath(ToKey(key), std::move(value));
    StartSaveTimer();
}

void WindowStateHandlerImpl::StoreProperty(const QString& key, bool value) { StorePropertyValue(key, base::Value(value)); }

void WindowStateHandlerImpl::StoreProperty(const QString& key, double value)
{
    // JSON has no form for them; storing one would corrupt the file.
    if (!std::isfinite(value))
        return;
    StorePropertyValue(key, base::Value(value));
}

void WindowStateHandlerImpl::StoreProperty(const QString& key, int value) { StorePropertyValue(key, base::Value(value)); }

void WindowStateHandlerImpl::StoreProperty(const QString& key, const QString& value)
{
    StorePropertyValue(key, base::Value(value.toStdString()));
}

void WindowStateHandlerImpl::StoreProperty(const QString& key, const QColor& value)
{
    StorePropertyValue(key, base::Value(value.name(QColor::HexArgb).toStdString()));
}

void WindowStateHandlerImpl::StoreProperty(const QString& key, const QSize& value)
{
    StorePropertyValue(key, base::Value(QStringLiteral("%1x%2").arg(value.width()).arg(value.height()).toStdString()));
}

void WindowStateHandlerImpl::StoreProperty(const QString& key, const QSizeF& value)
{
    StorePropertyValue(key,
        base::Value(QStringLiteral("%1x%2").arg(DoubleText(value.width()), DoubleText(value.height())).toStdString()));
}

void WindowStateHandlerImpl::StoreProperty(const QString& key, const QRect& value)
{
    StorePropertyValue(key,
        base::Value(QStringLiteral("%1,%2,%3x%4")
                        .arg(value.x())
                        .arg(value.y())
                        .arg(value.width())
                        .arg(value.height())
                        .toStdString()));
}

void WindowStateHandlerImpl::StoreProperty(const QString& key, const QRectF& value)
{
    StorePropertyValue(key,
        base::Value(QStringLiteral("%1,%2,%3x%4")
                        .arg(DoubleText(value.x()), DoubleText(value.y()), DoubleText(value.width()),
                            DoubleText(value.height()))
                        .toStdString()));
}

const base::Value* WindowStateHandlerImpl::FindProperty(const QString& key) const
{
    DCHECK_CALLED_ON_VALID_SEQUENCE(m_sequenceChecker);
    if (key.isEmpty())
        return nullptr;
    return m_properties.FindByDottedPath(ToKey(key));
}

const std::string* WindowStateHandlerImpl::FindPropertyText(const QString& key) const
{
    const base::Value* value = FindProperty(key);
    return value && value->is_string() ? &value->GetString() : nullptr;
}

bool WindowStateHandlerImpl::LoadProperty(const QString& key, bool* value) const
{
    const base::Value* stored = FindProperty(key);
    if (!value || !stored || !stored->is_bool())
        return false;
    *value = stored->GetBool();
    return true;
}

bool WindowStateHandlerImpl::LoadProperty(const QString& key, double* value) const
{
    const base::Value* stored = FindProperty(key);
    if (!value || !stored || !(stored->is_double() || stored->is_int()))
        return false;
    *value = *stored->GetIfDouble();
    return true;
}

bool WindowStateHandlerImpl::LoadProperty(const QString& key, int* value) const
{
    const base::Value* stored = FindProperty(key);
    if (!value || !stored || !stored->is_int())
        return false;
    *value = stored->GetInt();
    return true;
}

bool WindowStateHandlerImpl::LoadProperty(const QString& key, QString* value) const
{
    const std::string* text = FindPropertyText(key);
    if (!value || !text)
        return false;
    *value = QString::fromStdString(*text);
    return true;
}

bool WindowStateHandlerImpl::LoadProperty(const QString& key, QColor* value) const
{
    const std::string* text = FindPropertyText(key);
    if (!value || !text)
        return false;
    const QColor color(QString::fromStdString(*text));
    if (!color.isValid())
        return false;
    *value = color;
    return true;
}

bool WindowStateHandlerImpl::LoadProperty(const QString& key, QSize* value) const
{
    const std::string* text = FindPropertyText(key);
    if (!value || !text)
        return false;
    const auto size = ParsePair<int>(QString::fromStdString(*text), ParseInt);
    if (!size)
        return false;
    *value = QSize(size->first, size->second);
    return true;
}

bool WindowStateHandlerImpl::LoadProperty(const QString& key, QSizeF* value) const
{
    const std::string* text = FindPropertyText(key);
    if (!value || !text)
        return false;
    const auto size = ParsePair<double>(QString::fromStdString(*text), ParseDouble);
    if (!size)
        return false;
    *value = QSizeF(size->first, size->second);
    return true;
}

bool WindowStateHandlerImpl::LoadProperty(const QString& key, QRect* value) const
{
    const std::string* text = FindPropertyText(key);
    if (!value || !text)
        return false;
    const auto rect = ParseRect<int>(QString::fromStdString(*text), ParseInt);
    if (!rect)
        return false;
    *value = QRect(rect->first.first, rect->first.second, rect->second.first, rect->second.second);
    return true;
}

bool WindowStateHandlerImpl::LoadProperty(const QString& key, QRectF* value) const
{
    const std::string* text = FindPropertyText(key);
    if (!value || !text)
        return false;
    const auto rect = ParseRect<double>(QString::fromStdString(*text), ParseDouble);
    if (!rect)
        return false;
    *value = QRectF(rect->first.first, rect->first.second, rect->second.first, rect->second.second);
    return true;
}

bool WindowStateHandlerImpl::HasProperty(const QString& key) const { return FindProperty(key) != nullptr; }

bool WindowStateHandlerImpl::ClearProperty(const QString& key)
{
    DCHECK_CALLED_ON_VALID_SEQUENCE(m_sequenceChecker);
    if (key.isEmpty())
        return false;
    // Emptied objects on the path go as well. No save of its own: the
    // removal travels with the next one.
    return m_properties.RemoveByDottedPath(ToKey(key));
}

void WindowStateHandlerImpl::StartSaveTimer()
{
    // Not restarted while running: a burst is written 250 ms after its first
    // change, however long it lasts.
    if (m_saveTimer.IsRunning())
        return;
    m_saveTimer.Start(FROM_HERE, kSaveDelay,
        base::BindOnce(&WindowStateHandlerImpl::SaveAllStates, m_weakFactory.GetWeakPtr()));
}

void WindowStateHandlerImpl::SaveAllStates()
{
    DCHECK_CALLED_ON_VALID_SEQUENCE(m_sequenceChecker);
    PrefService* prefs = GetPrefsService();
    if (!prefs) {
        m_pendingStates.clear();
        return;
    }
    base::Value::Dict store = prefs->GetDict(streamcore::prefs::kUiStore).Clone();
    for (const auto& [name, state] : m_pendingStates) {
        if (!state.screen) {
            LOG(WARNING) << "Failed to save window state due to invalid screen.";
            continue;
        }
        base::Value::Dict entry;
        entry.Set(kMaximizedKey, state.maximized);
        entry.Set(kScreenKey, state.screenName.toStdString());
        entry.Set(kDpiKey, state.dpiRatio);
        if (!state.maximized) {
            base::Value::Dict geometry;
            geometry.Set("x", state.geometry.x());
            geometry.Set("y", state.geometry.y());
            geometry.Set("width", state.geometry.width());
            geometry.Set("height", state.geometry.height());
            entry.Set(kGeometryKey, std::move(geometry));
        }
        store.Set(ToKey(name), std::move(entry));
    }
    m_pendingStates.clear();
    if (m_properties.empty())
        store.Remove(kWindowPropertiesKey);
    else
        store.Set(kWindowPropertiesKey, m_properties.Clone());
    prefs->SetDict(streamcore::prefs::kUiStore, std::move(store));
    prefs->CommitPendingWrite();
}

} // namespace Orvo
