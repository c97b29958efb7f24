// Copyright Orvo Studio authors.
#include "Backend/WindowManager.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <gtest/gtest.h>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/json/json_reader.h"
#include "base/logging.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/scoped_logging_settings.h"
#include "base/test/task_environment.h"
#include "base/time/time.h"
#include "components/prefs/json_pref_store.h"
#include "components/prefs/pref_registry_simple.h"
#include "components/prefs/pref_service.h"
#include "components/prefs/pref_service_factory.h"
#include "streamcore/local_state.h"

namespace Orvo {
namespace {

double ScreenRatio(const QScreen* screen) { return screen->logicalDotsPerInch() / screen->physicalDotsPerInch(); }

// A real local-state file in a temporary directory, a handler of our own over
// it, Qt offscreen, and mock time for the save timer.
class WindowManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tempDir.CreateUniqueTempDir());
        m_prefs = MakePrefs();
        WindowStateHandlerImpl::SetPrefsServiceForTesting(m_prefs.get());
        m_handler = std::make_unique<WindowStateHandlerImpl>();
        WindowStateHandlerImpl::SetGlobalWindowStateHandlerForTesting(m_handler.get());
        m_log.emplace(base::test::ScopedLogCapture::Part::kMessageTrimmed,
            base::test::ScopedLogCapture::Disposition::kSwallow);
    }

    void TearDown() override
    {
        m_window.reset();
        WindowStateHandlerImpl::ClearGlobalWindowStateHandlerForTesting();
        m_handler.reset();
        WindowStateHandlerImpl::ClearPrefsServiceForTesting();
        m_prefs.reset();
        m_log.reset();
    }

    // The warnings logged since the last Clear(), without their newline.
    std::vector<std::string> Warnings() const
    {
        std::vector<std::string> warnings;
        for (const base::test::ScopedLogCapture::Entry& entry : m_log->entries()) {
            if (entry.severity == logging::LOGGING_WARNING)
                warnings.push_back(entry.text);
        }
        return warnings;
    }

    std::unique_ptr<PrefService> MakePrefs()
    {
        auto registry = base::MakeRefCounted<PrefRegistrySimple>();
        registry->RegisterDictionaryPref(streamcore::prefs::kUiStore);
        auto store = base::MakeRefCounted<JsonPrefStore>(
            m_tempDir.GetPath().Append("local_state.json"), nullptr, base::SequencedTaskRunner::GetCurrentDefault());
        PrefServiceFactory factory;
        factory.set_user_prefs(std::move(store));
        return factory.Create(std::move(registry));
    }

    const base::Value::Dict& UiStore() const { return m_prefs->GetDict(streamcore::prefs::kUiStore); }

    void SetEntry(base::Value::Dict entry)
    {
        base::Value::Dict store;
        store.Set("OrvoMainWindow", std::move(entry));
        m_prefs->SetDict(streamcore::prefs::kUiStore, std::move(store));
    }

    base::Value::Dict Entry(const QString& screen, double dpi, QRect geometry) const
    {
        base::Value::Dict entry;
        entry.Set("maximized", false);
        entry.Set("screen", screen.toStdString());
        entry.Set("dpi", dpi);
        base::Value::Dict rect;
        rect.Set("x", geometry.x());
        rect.Set("y", geometry.y());
        rect.Set("width", geometry.width());
        rect.Set("height", geometry.height());
        entry.Set("geometry", std::move(rect));
        return entry;
    }

    QWindow* MakeWindow(QRect geometry)
    {
        m_window = std::make_unique<QWindow>();
        // Offscreen, a framed window is shifted inside an emulated frame.
        m_window->setFlag(Qt::FramelessWindowHint);
        m_window->setGeometry(geometry);
        return m_window.get();
    }

    void Settle()
    {
        QCoreApplication::processEvents();
        m_taskEnvironment.RunUntilIdle();
    }

    QScreen* screen() const { return QGuiApplication::primaryScreen(); }

    base::test::TaskEnvironment m_taskEnvironment { base::test::TaskEnvironment::TimeSource::MOCK_TIME };
    logging::ScopedLoggingSettings m_loggingSettings;
    int m_argc = 1;
    char m_arg0[5] = "test";
    char* m_argv[2] = { m_arg0, nullptr };
    QGuiApplication m_application { m_argc, m_argv };
    base::ScopedTempDir m_tempDir;
    std::unique_ptr<PrefService> m_prefs;
    std::unique_ptr<WindowStateHandlerImpl> m_handler;
    std::unique_ptr<QWindow> m_window;
    std::optional<base::test::ScopedLogCapture> m_log;
};

TEST_F(WindowManagerTest, FirstStartMaximizesAndSavesAMaximizedEntry250msLater)
{
    QWindow* window = MakeWindow(QRect(10, 10, 400, 300));
    RestoreWindowState(window, QStringLiteral("OrvoMainWindow"), WindowDefault::kMaximized);
    Settle();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowState(), Qt::WindowMaximized);
    EXPECT_TRUE(Warnings().empty());

    m_taskEnvironment.FastForwardBy(base::Milliseconds(249));
    EXPECT_EQ(UiStore().FindDict("OrvoMainWindow"), nullptr);
    m_taskEnvironment.FastForwardBy(base::Milliseconds(1));
    const base::Value::Dict* entry = UiStore().FindDict("OrvoMainWindow");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->FindBool("maximized"), true);
    EXPECT_EQ(*entry->FindString("screen"), screen()->name().toStdString());
    EXPECT_EQ(entry->FindDouble("dpi"), ScreenRatio(screen()));
    EXPECT_EQ(entry->Find("geometry"), nullptr);
    EXPECT_EQ(UiStore().Find("_window_properties"), nullptr);

    // The commit reached the file.
    Settle();
    std::string text;
    ASSERT_TRUE(base::ReadFileToString(m_tempDir.GetPath().Append("local_state.json"), &text));
    std::optional<base::Value> file = base::JSONReader::Read(text);
    ASSERT_TRUE(file && file->is_dict()) << text;
    EXPECT_EQ(file->GetDict().FindBoolByDottedPath("uiStore.OrvoMainWindow.maximized"), true) << text;
}

TEST_F(WindowManagerTest, ASavedPlacementComesBackAndAnUnusableOneFallsBackWithItsWarning)
{
    const QRect available = screen()->availableGeometry();
    const QRect inside(available.x() + 20, available.y() + 30, 300, 200);
    const double ratio = ScreenRatio(screen());
    const QString name = screen()->name();
    struct Case
    {
        const char* what;
        base::Value::Dict entry;
        const char* warning; // Null: restored as saved.
    };
    Case cases[] = {
        { "as saved", Entry(name, ratio, inside), nullptr },
        { "the whole available area", Entry(name, ratio, available), nullptr },
        { "screen gone", Entry(name + QStringLiteral("-gone"), ratio, inside),
            "Failed to restore window due to invalid screen name." },
        { "other ratio", Entry(name, ratio * 2, inside), "Failed to restore window due to invalid DPI." },
        { "99 pixels wide", Entry(name, ratio, QRect(inside.topLeft(), QSize(99, 200))),
            "Failed to restore window due to invalid geometry." },
        { "one pixel beyond", Entry(name, ratio, available.adjusted(0, 0, 1, 0)),
            "Failed to restore window due to invalid position." },
    };
    const QRect start(available.x() + 5, available.y() + 5, 500, 400);
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_log->Clear();
        SetEntry(std::move(c.entry));
        QWindow* window = MakeWindow(start);
        RestoreWindowState(window, QStringLiteral("OrvoMainWindow"), WindowDefault::kKeepGeometry);
        Settle();
        EXPECT_TRUE(window->isVisible());
        if (!c.warning) {
            EXPECT_TRUE(Warnings().empty());
        } else {
            ASSERT_EQ(Warnings().size(), 1u);
            EXPECT_EQ(Warnings()[0], c.warning);
            // The fallback keeps the window's own place, scaled by the ratio.
            EXPECT_EQ(window->geometry().topLeft(), start.topLeft());
        }
    }
    // The restored geometries themselves.
    SetEntry(Entry(name, ratio, available));
    RestoreWindowState(MakeWindow(start), QStringLiteral("OrvoMainWindow"), WindowDefault::kKeepGeometry);
    Settle();
    EXPECT_EQ(m_window->geometry(), available);
    SetEntry(Entry(name, ratio, inside));
    RestoreWindowState(MakeWindow(start), QStringLiteral("OrvoMainWindow"), WindowDefault::kKeepGeometry);
    Settle();
    EXPECT_EQ(m_window->geometry(), inside);
}

TEST_F(WindowManagerTest, MalformedEntriesLoadAsNothing)
{
    struct Case
    {
        const char* json;
    };
    const Case cases[] = {
        { R"({"maximized": "yes", "screen": "s", "dpi": 1.0})" },
        { R"({"maximized": true, "dpi": 1.0})" },
        { R"({"maximized": true, "screen": "s", "dpi": "1"})" },
        { R"({"maximized": false, "screen": "s", "dpi": 1.0})" },
        { R"({"maximized": false, "screen": "s", "dpi": 1.0, "geometry": {"x": 0, "y": 0, "width": 10}})" },
        { R"({"maximized": false, "screen": "s", "dpi": 1.0, "geometry": {"x": 0, "y": 0, "width": 0, "height": 5}})" },
        { R"({"maximized": false, "screen": "s", "dpi": 1.0, "geometry": {"x": 2147483647, "y": 0, "width": 2, "height": 5}})" },
        { R"({"maximized": false, "screen": "s", "dpi": 1.0, "geometry": {"x": 0, "y": 0, "width": 1.5, "height": 5}})" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::optional<base::Value> entry = base::JSONReader::Read(c.json);
        ASSERT_TRUE(entry && entry->is_dict());
        SetEntry(std::move(entry->GetDict()));
        EXPECT_FALSE(m_handler->LoadWindowState(QStringLiteral("OrvoMainWindow")).has_value());
    }
    std::optional<base::Value> maximized = base::JSONReader::Read(R"({"maximized": true, "screen": "s", "dpi": 2})");
    SetEntry(std::move(maximized->GetDict()));
    const auto state = m_handler->LoadWindowState(QStringLiteral("OrvoMainWindow"));
    ASSERT_TRUE(state.has_value());
    EXPECT_TRUE(state->maximized);
    EXPECT_TRUE(state->geometry.isNull());
    EXPECT_EQ(state->dpiRatio, 2.0);
    EXPECT_EQ(state->screen, nullptr);
}

TEST_F(WindowManagerTest, FallbacksClampScaleAndCentreInTheAvailableArea)
{
    const QRect a = screen()->availableGeometry();
    const double r = ScreenRatio(screen());
    const auto scaled = [r](int v) { return static_cast<int>(std::lround(v * r)); };

    // Too large: pushed to the top-left of the area and clipped to it.
    QWindow* window = MakeWindow(QRect(a.x() + 50, a.y() + 50, 4000, 3000));
    RestoreWindowState(window, QStringLiteral("W"), WindowDefault::kKeepGeometry);
    Settle();
    // (The offscreen screen is smaller than 4000 x 3000 at any ratio it reports.)
    EXPECT_EQ(window->geometry(), a);
    EXPECT_EQ(window->geometry().topLeft(), a.topLeft());

    // A sliver left after clipping becomes the default size at (0, 0).
    window = MakeWindow(QRect(a.x(), a.y(), 50, 400));
    RestoreWindowState(window, QStringLiteral("W"), WindowDefault::kKeepGeometry);
    Settle();
    EXPECT_EQ(window->geometry(), QRect(0, 0, scaled(800), scaled(600)));

    // Centred with Qt's integer centre rule.
    window = MakeWindow(QRect(a.x(), a.y(), 301, 201));
    RestoreWindowState(window, QStringLiteral("W"), WindowDefault::kCentered);
    Settle();
    QRect expected(0, 0, scaled(301), scaled(201));
    expected.moveCenter(a.center());
    EXPECT_EQ(window->geometry(), expected);
    EXPECT_TRUE(window->isVisible());
    EXPECT_NE(window->windowState(), Qt::WindowMaximized);
}

TEST_F(WindowManagerTest, MovingAMaximizedWindowSavesNothingButUnmaximizingDoes)
{
    QWindow* window = MakeWindow(QRect(10, 10, 400, 300));
    RestoreWindowState(window, QStringLiteral("OrvoMainWindow"), WindowDefault::kMaximized);
    Settle();
    m_taskEnvironment.FastForwardBy(base::Milliseconds(250));
    ASSERT_FALSE(m_handler->IsSaveScheduledForTesting());

    window->setGeometry(QRect(20, 20, 500, 400));
    Settle();
    EXPECT_FALSE(m_handler->IsSaveScheduledForTesting());

    window->showNormal();
    Settle();
    EXPECT_TRUE(m_handler->IsSaveScheduledForTesting());
    m_taskEnvironment.FastForwardBy(base::Milliseconds(250));
    const base::Value::Dict* entry = UiStore().FindDict("OrvoMainWindow");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->FindBool("maximized"), false);
    const base::Value::Dict* geometry = entry->FindDict("geometry");
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->FindInt("width"), window->geometry().width());
}

TEST_F(WindowManagerTest, ABurstIsWrittenOnce250msAfterItsFirstChange)
{
    QWindow* window = MakeWindow(QRect(10, 10, 400, 300));
    window->show();
    Settle();
    SaveWindowState(window, QStringLiteral("W"));
    m_taskEnvironment.FastForwardBy(base::Milliseconds(200));
    window->setGeometry(QRect(30, 40, 410, 310));
    Settle();
    SaveWindowState(window, QStringLiteral("W"));
    m_taskEnvironment.FastForwardBy(base::Milliseconds(50));
    // Written at 250 ms with the latest state, not restarted by the second change.
    const base::Value::Dict* entry = UiStore().FindDict("W");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->FindDict("geometry")->FindInt("x"), 30);
    EXPECT_FALSE(m_handler->IsSaveScheduledForTesting());
}

TEST_F(WindowManagerTest, AStateWithoutAScreenKeepsTheOldEntry)
{
    SetEntry(Entry(QStringLiteral("old"), 1.0, QRect(1, 2, 300, 400)));
    WindowStateHandler::StoredWindowState state;
    state.screenName = QStringLiteral("new");
    state.geometry = QRect(5, 6, 700, 800);
    m_handler->ScheduleSave(QStringLiteral("OrvoMainWindow"), state);
    m_taskEnvironment.FastForwardBy(base::Milliseconds(250));
    EXPECT_EQ(*UiStore().FindDict("OrvoMainWindow")->FindString("screen"), "old");
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0], "Failed to save window state due to invalid screen.");
}

TEST_F(WindowManagerTest, WithoutLocalStateNothingLoadsAndPendingStatesAreDropped)
{
    WindowStateHandlerImpl::SetPrefsServiceForTesting(nullptr);
    WindowStateHandlerImpl handler;
    WindowStateHandlerImpl::SetGlobalWindowStateHandlerForTesting(&handler);
    QWindow* window = MakeWindow(QRect(10, 10, 400, 300));
    RestoreWindowState(window, QStringLiteral("OrvoMainWindow"), WindowDefault::kMaximized);
    Settle();
    EXPECT_TRUE(window->isVisible());
    m_taskEnvironment.FastForwardBy(base::Milliseconds(250));
    EXPECT_FALSE(handler.IsSaveScheduledForTesting());
    EXPECT_EQ(UiStore().FindDict("OrvoMainWindow"), nullptr);
    m_window.reset();
    WindowStateHandlerImpl::SetGlobalWindowStateHandlerForTesting(m_handler.get());
}

TEST_F(WindowManagerTest, PropertiesRoundTripInTheirStoredForms)
{
    StoreWindowStateProperty(QStringLiteral("b"), true);
    StoreWindowStateProperty(QStringLiteral("d"), 1.25);
    StoreWindowStateProperty(QStringLiteral("i"), 5);
    StoreWindowStateProperty(QStringLiteral("s"), QStringLiteral("Grüße"));
    StoreWindowStateProperty(QStringLiteral("c"), QColor(0x11, 0x22, 0x33, 0x80));
    StoreWindowStateProperty(QStringLiteral("sz"), QSize(640, 480));
    StoreWindowStateProperty(QStringLiteral("szf"), QSizeF(1.5, 2));
    StoreWindowStateProperty(QStringLiteral("r"), QRect(10, 20, 300, 200));
    StoreWindowStateProperty(QStringLiteral("rf"), QRectF(0.1, -2, 3.5, 4));
    m_taskEnvironment.FastForwardBy(base::Milliseconds(250));

    const base::Value::Dict* stored = UiStore().FindDict("_window_properties");
    ASSERT_NE(stored, nullptr);
    const struct
    {
        const char* key;
        const char* text;
    } texts[] = { { "s", "Grüße" }, { "c", "#80112233" }, { "sz", "640x480" }, { "szf", "1.5x2" },
        { "r", "10,20,300x200" }, { "rf", "0.1,-2,3.5x4" } };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.key);
        ASSERT_NE(stored->FindString(t.key), nullptr);
        EXPECT_EQ(*stored->FindString(t.key), t.text);
    }
    EXPECT_EQ(stored->FindBool("b"), true);
    EXPECT_TRUE(stored->Find("i")->is_int());
    EXPECT_TRUE(stored->Find("d")->is_double());

    bool b = false;
    double d = 0;
    int i = 0;
    QString s;
    QColor c;
    QSize sz;
    QSizeF szf;
    QRect r;
    QRectF rf;
    EXPECT_TRUE(LoadWindowStateProperty(QStringLiteral("b"), &b) && b);
    EXPECT_TRUE(LoadWindowStateProperty(QStringLiteral("d"), &d) && d == 1.25);
    EXPECT_TRUE(LoadWindowStateProperty(QStringLiteral("i"), &i) && i == 5);
    EXPECT_TRUE(LoadWindowStateProperty(QStringLiteral("s"), &s) && s == QStringLiteral("Grüße"));
    EXPECT_TRUE(LoadWindowStateProperty(QStringLiteral("c"), &c) && c == QColor(0x11, 0x22, 0x33, 0x80));
    EXPECT_TRUE(LoadWindowStateProperty(QStringLiteral("sz"), &sz) && sz == QSize(640, 480));
    EXPECT_TRUE(LoadWindowStateProperty(QStringLiteral("szf"), &szf) && szf == QSizeF(1.5, 2));
    EXPECT_TRUE(LoadWindowStateProperty(QStringLiteral("r"), &r) && r == QRect(10, 20, 300, 200));
    EXPECT_TRUE(LoadWindowStateProperty(QStringLiteral("rf"), &rf) && rf == QRectF(0.1, -2, 3.5, 4));

    // A new handler reads them back from the local state.
    WindowStateHandlerImpl reopened;
    QRect again;
    EXPECT_TRUE(reopened.LoadProperty(QStringLiteral("r"), &again));
    EXPECT_EQ(again, QRect(10, 20, 300, 200));
}

TEST_F(WindowManagerTest, UnreadableTextsAndOtherTypesLeaveTheDestinationAlone)
{
    const char* rectTexts[] = { "10,20,300", "10,20,300x", "10,20,300x200x1", " 10,20,300x200", "10,20,300x200 ",
        "a,20,300x200", "10,20,3.5x200" };
    for (const char* text : rectTexts) {
        SCOPED_TRACE(text);
        StoreWindowStateProperty(QStringLiteral("r"), QString::fromUtf8(text));
        QRect r(1, 2, 3, 4);
        EXPECT_FALSE(LoadWindowStateProperty(QStringLiteral("r"), &r));
        EXPECT_EQ(r, QRect(1, 2, 3, 4));
    }
    StoreWindowStateProperty(QStringLiteral("n"), 7);
    QString s = QStringLiteral("kept");
    bool b = true;
    QColor c(Qt::red);
    EXPECT_FALSE(LoadWindowStateProperty(QStringLiteral("n"), &s));
    EXPECT_FALSE(LoadWindowStateProperty(QStringLiteral("n"), &b));
    EXPECT_FALSE(LoadWindowStateProperty(QStringLiteral("missing"), &b));
    StoreWindowStateProperty(QStringLiteral("c"), QStringLiteral("not a colour"));
    EXPECT_FALSE(LoadWindowStateProperty(QStringLiteral("c"), &c));
    EXPECT_EQ(s, QStringLiteral("kept"));
    EXPECT_TRUE(b);
    EXPECT_EQ(c, QColor(Qt::red));
    double d = 3;
    EXPECT_TRUE(LoadWindowStateProperty(QStringLiteral("n"), &d)); // An integer is a number.
    EXPECT_EQ(d, 7.0);
}

TEST_F(WindowManagerTest, IgnoredStoresLeaveTheStoreUnchanged)
{
    StoreWindowStateProperty(QString(), 5);
    StoreWindowStateProperty(QStringLiteral("d"), std::numeric_limits<double>::quiet_NaN());
    StoreWindowStateProperty(QStringLiteral("d"), std::numeric_limits<double>::infinity());
    StoreWindowStateProperty(QStringLiteral("d"), -std::numeric_limits<double>::infinity());
    EXPECT_FALSE(m_handler->IsSaveScheduledForTesting());
    EXPECT_FALSE(HasWindowStateProperty(QStringLiteral("d")));
    EXPECT_FALSE(HasWindowStateProperty(QString()));
}

TEST_F(WindowManagerTest, DottedKeysNestAndClearingRemovesEmptiedObjectsAtTheNextSave)
{
    StoreWindowStateProperty(QStringLiteral("a.b"), 5);
    m_taskEnvironment.FastForwardBy(base::Milliseconds(250));
    EXPECT_TRUE(HasWindowStateProperty(QStringLiteral("a")));
    EXPECT_EQ(UiStore().FindDict("_window_properties")->FindIntByDottedPath("a.b"), 5);

    EXPECT_TRUE(ClearWindowStateProperty(QStringLiteral("a.b")));
    EXPECT_FALSE(ClearWindowStateProperty(QStringLiteral("a.b")));
    EXPECT_FALSE(HasWindowStateProperty(QStringLiteral("a")));
    EXPECT_FALSE(m_handler->IsSaveScheduledForTesting());
    // Still in the local state until the next save, which drops the empty
    // property dictionary altogether.
    EXPECT_NE(UiStore().FindDict("_window_properties"), nullptr);
    SaveWindowState(MakeWindow(QRect(0, 0, 200, 200)), QStringLiteral("W"));
    m_taskEnvironment.FastForwardBy(base::Milliseconds(250));
    EXPECT_EQ(UiStore().Find("_window_properties"), nullptr);
}

using WindowManagerDeathTest = WindowManagerTest;

TEST_F(WindowManagerDeathTest, ANullWindowOrDestinationStopsTheProcess)
{
    EXPECT_DEATH(RestoreWindowState(nullptr, QStringLiteral("W"), WindowDefault::kMaximized), "");
    EXPECT_DEATH(SaveWindowState(nullptr, QStringLiteral("W")), "");
    EXPECT_DEATH(LoadWindowStateProperty(QStringLiteral("k"), static_cast<int*>(nullptr)), "");
}

} // namespace
} // namespace Orvo
