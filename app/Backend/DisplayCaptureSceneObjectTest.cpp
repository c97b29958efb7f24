// Copyright Orvo Studio authors.
// Runs under its own Xvfb and openbox (tests/tools/with-display).
#include "Backend/DisplayCaptureSceneObject.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <QtCore/QRegularExpression>

#include "Backend/CaptureTestSupport.h"
#include "Backend/System.h"
#include "base/test/scoped_log_capture.h"
#include "streamcore/capture/desktop/linux/test/x11_test_util.h"
#include "streamcore/capture/video/captured_video_frame.h"

namespace Orvo {
namespace {

// A top-level test window of the given size and colour, shown by the
// window manager.
class TestWindow
{
public:
    TestWindow(int width, int height, uint32_t colour,
        const std::string& title = "Orvo capture test window")
    {
        m_connection = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        const uint32_t background[] = { colour };
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 50, 50, width,
            height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
            background);
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME,
            XCB_ATOM_STRING, 8, title.size(), title.data());
        for (int i = 0; i < 300 && !streamcore::test::Viewable(m_connection, m_window); ++i) {
            xcb_map_window(m_connection, m_window);
            xcb_flush(m_connection);
            usleep(50'000);
        }
    }
    ~TestWindow()
    {
        Destroy();
        xcb_disconnect(m_connection);
    }
    void Destroy()
    {
        if (!m_window)
            return;
        xcb_destroy_window(m_connection, m_window);
        streamcore::test::Sync(m_connection);
        m_window = 0;
    }
    xcb_window_t id() const { return m_window; }

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = 0;
};

class DisplayCaptureSceneObjectTest : public test::CaptureLayerTest
{
protected:
    void SetUp() override
    {
        SetUpSession(/*fakeCamera=*/false);
        m_system = System::Get();
        RunUntil([&] { return !m_system->displays().empty(); });
    }

    DisplayCaptureSceneObject* Layer(std::string_view json = {})
    {
        return CreateLayer<DisplayCaptureSceneObject>(QStringLiteral("Display capture"), json);
    }

    CaptureSource FirstDisplay() const
    {
        return m_system->getDisplaysForTesting().front().value<CaptureSource>();
    }

    struct Yuv
    {
        int y, u, v;
    };
    // The NV12 samples at the centre of a frame.
    static Yuv CentreSample(const streamcore::CapturedVideoFrame& frame)
    {
        const int width = frame.info.coded_size.width();
        const int height = frame.info.coded_size.height();
        const uint8_t* y = frame.data + static_cast<size_t>(height / 2) * width + width / 2;
        const uint8_t* uv = frame.data + static_cast<size_t>(width) * height
            + static_cast<size_t>(height / 4) * width + (width / 4) * 2;
        return { *y, uv[0], uv[1] };
    }

    System* m_system = nullptr;
};

TEST_F(DisplayCaptureSceneObjectTest, ADisplayLayerShowsTheScreenAtItsSizeAndStoresItsUniqueId)
{
    ASSERT_EQ(system("xsetroot -solid '#00ff00'"), 0);
    DisplayCaptureSceneObject* layer = Layer();
    const CaptureSource display = FirstDisplay();
    layer->setCaptureSource(QVariant::fromValue(display));
    RunUntil([&] { return layer->implicitWidth() > 0 && layer->latestFrame(); });

    EXPECT_TRUE(layer->isCapturing());
    EXPECT_EQ(layer->implicitWidth(), display.displaySize().width());
    EXPECT_EQ(layer->implicitHeight(), display.displaySize().height());
    const std::shared_ptr<const streamcore::CapturedVideoFrame> frame = layer->latestFrame();
    // Frames arrive as NV12 (BT.601, limited range): pure green is Y 145,
    // U 54, V 34.
    ASSERT_EQ(frame->info.pixel_format, media::PIXEL_FORMAT_NV12);
    const Yuv centre = CentreSample(*frame);
    EXPECT_NEAR(centre.y, 145, 3);
    EXPECT_NEAR(centre.u, 54, 3);
    EXPECT_NEAR(centre.v, 34, 3);

    base::Value::Dict stored;
    layer->storeTo(stored, /*withId=*/false);
    EXPECT_EQ(stored.FindInt("version"), 3);
    const QString sourceId = QString::fromStdString(*stored.FindString("sourceId"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-"
                                                  "[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(sourceId)
                    .hasMatch())
        << sourceId.toStdString();
}

TEST_F(DisplayCaptureSceneObjectTest, AWindowLayerTakesTheWindowsSizeAndAClosedWindowIsAnError)
{
    auto window = std::make_unique<TestWindow>(400, 300, 0x3050a0);
    DisplayCaptureSceneObject* layer = Layer();
    const QString id = QString::number(window->id());
    layer->setCaptureSource(QVariant::fromValue(CaptureSource(id, id, QStringLiteral("w"), false)));
    RunUntil([&] { return layer->implicitWidth() > 0; });
    EXPECT_EQ(layer->implicitWidth(), 400);
    EXPECT_EQ(layer->implicitHeight(), 300);

    base::test::ScopedLogCapture log;
    window->Destroy();
    RunUntil([&] { return !layer->lastError().name.empty(); });
    EXPECT_TRUE(log.Contains("Screen Capture Error:"));
    EXPECT_EQ(layer->lastError().description, "Capture stopped due to an unknown error.");
    EXPECT_FALSE(layer->isCapturing());
}

TEST_F(DisplayCaptureSceneObjectTest, AVersionOneLayerIsStoredAsVersionThreeWithScaledSize)
{
    const CaptureSource display = FirstDisplay();
    const std::string json = R"({"version": 1, "displayId": ")" + display.systemId().toStdString()
        + R"(", "displayName": "Screen", "isNeedToPlay": true, "scaleX": 1.0, "scaleY": 1.0})";
    DisplayCaptureSceneObject* layer = Layer(json);
    // The scales read as 1 until the capture reports its size.
    RunUntil([&] { return layer->isCapturing() && layer->implicitWidth() > 0; });
    EXPECT_FLOAT_EQ(layer->scaleX(), 640.0f / display.displaySize().width());
    EXPECT_FLOAT_EQ(layer->scaleY(), 360.0f / display.displaySize().height());
    base::Value::Dict stored;
    layer->storeTo(stored, /*withId=*/false);
    EXPECT_EQ(stored.FindInt("version"), 3);
    EXPECT_EQ(QString::fromStdString(*stored.FindString("sourceId")), display.id());
    EXPECT_EQ(stored.FindBool("isActive"), true);
    EXPECT_FALSE(stored.Find("displayId"));
}

TEST_F(DisplayCaptureSceneObjectTest, AutoCaptureFollowsTheFullScreenWindowAndKeepsTheStoredSource)
{
    DisplayCaptureSceneObject* layer = Layer();
    const CaptureSource display = FirstDisplay();
    layer->setCaptureSource(QVariant::fromValue(display));
    layer->setFullscreenCapture(true);
    TestWindow window(300, 200, 0xa05030);
    const std::string id = std::to_string(window.id());
    ASSERT_EQ(system(("wmctrl -i -r " + id + " -b add,fullscreen").c_str()), 0);
    RunUntil([&] { return layer->activeFullscreenCapture(); });
    EXPECT_EQ(layer->captureSource().value<CaptureSource>().systemId().toStdString(), id);

    ASSERT_EQ(system(("wmctrl -i -r " + id + " -b remove,fullscreen").c_str()), 0);
    RunUntil([&] { return !layer->activeFullscreenCapture(); });
    EXPECT_EQ(layer->captureSource().value<CaptureSource>().id(), display.id());
    base::Value::Dict stored;
    layer->storeTo(stored, /*withId=*/false);
    EXPECT_EQ(QString::fromStdString(*stored.FindString("sourceId")), display.id());
    EXPECT_EQ(stored.FindBool("autoFullscreen"), true);
}

TEST_F(DisplayCaptureSceneObjectTest, ARestoredWindowIdThatNamesAnotherWindowIsMatchedByName)
{
    TestWindow wanted(320, 240, 0x3050a0, "Orvo restored window");
    TestWindow other(200, 100, 0xa05030, "Someone else's window");
    RunUntil([&] { return m_system->findWindowByTitle(QStringLiteral("Orvo restored window")); });
    const std::string json = R"({"version": 3, "sourceId": ")" + std::to_string(other.id())
        + R"(", "sourceName": "Orvo restored window", "isActive": true})";
    DisplayCaptureSceneObject* layer = Layer(json);
    RunUntil([&] { return layer->isCapturing() && layer->implicitWidth() > 0; });
    EXPECT_EQ(
        layer->captureSource().value<CaptureSource>().systemId(), QString::number(wanted.id()));
    EXPECT_EQ(layer->implicitWidth(), 320);

    // No window carries the stored name: nothing is captured.
    DisplayCaptureSceneObject* orphan = Layer(R"({"version": 3, "sourceId": ")"
        + std::to_string(other.id()) + R"(", "sourceName": "A closed window", "isActive": true})");
    RunFor(base::Milliseconds(500));
    EXPECT_FALSE(orphan->isCapturing());
    EXPECT_FALSE(orphan->captureSession()->latestFrame());
}

TEST_F(DisplayCaptureSceneObjectTest, UnusableFrameRatesAreRefused)
{
    DisplayCaptureSceneObject* layer = Layer();
    DisplayCaptureSession* session = layer->captureSession();
    for (float rate : { std::numeric_limits<float>::quiet_NaN(), 0.0f, -30.0f,
             std::numeric_limits<float>::infinity() }) {
        session->setFrameRate(rate);
        EXPECT_EQ(session->frameRate(), DisplayCaptureSession::kDefaultFrameRate) << rate;
    }
}

} // namespace
} // namespace Orvo
