// Copyright Orvo Studio authors.
#include "Backend/VideoCaptureFormat.h"

#include <sstream>

#include <gtest/gtest.h>

#include "Backend/BackgroundEffectSettings.h"
#include "Backend/FrameEffectSettings.h"
#include "Model/ModelTestSupport.h"

namespace Orvo {
namespace {

using PixelFormat = VideoCaptureFormat::PixelFormat;

TEST(VideoCaptureFormatTest, PixelFormatsConvertAcrossTheCaptureLayersGaps)
{
    struct Case
    {
        int capture;
        PixelFormat program;
    };
    const Case cases[] = {
        { 0, PixelFormat::Unknown },
        { 1, PixelFormat::I420 },
        { 12, PixelFormat::RGB24 },
        { 13, PixelFormat::Unknown },
        { 14, PixelFormat::MJPEG },
        { 15, PixelFormat::Unknown },
        { 16, PixelFormat::YUV420P9 },
        { 24, PixelFormat::YUV444P12 },
        { 25, PixelFormat::Unknown },
        { 26, PixelFormat::Y16 },
        { 39, PixelFormat::NV12A },
        { 40, PixelFormat::Unknown },
        { -3, PixelFormat::Unknown },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fromCr(static_cast<media::VideoPixelFormat>(c.capture)), c.program) << c.capture;
        if (c.program != PixelFormat::Unknown) {
            EXPECT_EQ(static_cast<int>(toCr(c.program)), c.capture) << c.capture;
        }
    }
    EXPECT_EQ(toCr(static_cast<PixelFormat>(37)), media::PIXEL_FORMAT_UNKNOWN);
    // Every program value survives the round trip.
    for (int value = 0; value <= VideoCaptureFormat::kMaxPixelFormat; ++value)
        EXPECT_EQ(static_cast<int>(fromCr(toCr(static_cast<PixelFormat>(value)))), value);
}

TEST(VideoCaptureFormatTest, RateChangesWithinAFourThousandthAreIgnoredAndSizesRoundAwayFromZero)
{
    VideoCaptureFormat format(QSize(1280, 720), 30.0, PixelFormat::NV12);
    format.setFrameRate(30.0001);
    EXPECT_EQ(format.frameRate(), 30.0);
    format.setFrameRate(30.001);
    EXPECT_EQ(format.frameRate(), 30.001);
    format.setFrameSize(QSizeF(1279.5, 719.4));
    EXPECT_EQ(format.frameSize(), QSize(1280, 719));
    format.setFrameSize(QSizeF(-0.5, 19.5));
    EXPECT_EQ(format.frameSize(), QSize(-1, 20));
}

TEST(VideoCaptureFormatTest, ComparesWithoutTheDefaultMarkerAndConvertsAnInvalidSizeToZero)
{
    const VideoCaptureFormat a(QSize(640, 480), 30, PixelFormat::NV12, /*isDefault=*/true);
    const VideoCaptureFormat b(QSize(640, 480), 30, PixelFormat::NV12, /*isDefault=*/false);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(
        a.HasSameFrameSizeAndRate(VideoCaptureFormat(QSize(640, 480), 30, PixelFormat::MJPEG)));
    const streamcore::VideoCaptureFormat converted = toCr(VideoCaptureFormat());
    EXPECT_EQ(converted.frame_size, gfx::Size(0, 0));
    EXPECT_EQ(converted.pixel_format, media::PIXEL_FORMAT_UNKNOWN);
}

TEST(VideoCaptureFormatTest, StoresRateAndSizeAndRestoresWhatIsThere)
{
    const VideoCaptureFormat format(QSize(1920, 1080), 29.97, PixelFormat::MJPEG);
    base::Value::Dict stored;
    format.storeTo(stored);
    EXPECT_EQ(stored,
        test::ParseDict(R"({"frameRate": 29.97, "frameSize": {"width": 1920, "height": 1080}})"));

    struct Case
    {
        const char* json;
        bool result;
        QSize size;
        double rate;
    };
    const Case cases[] = {
        { R"({"frameRate": 60})", true, QSize(-1, -1), 60.0 },
        { R"({"frameRate": 30, "frameSize": {"width": 640}})", true, QSize(-1, -1), 30.0 },
        { R"({"frameSize": {"width": 640}})", false, QSize(-1, -1), 0.0 },
        { R"({"frameSize": {"width": 640, "height": 480}})", true, QSize(640, 480), 0.0 },
        { R"({"frameRate": "60"})", false, QSize(-1, -1), 0.0 },
    };
    for (const Case& c : cases) {
        VideoCaptureFormat restored;
        EXPECT_EQ(restored.restoreFrom(test::ParseDict(c.json)), c.result) << c.json;
        EXPECT_EQ(restored.frameSize(), c.size) << c.json;
        EXPECT_EQ(restored.frameRate(), c.rate) << c.json;
    }
}

TEST(VideoCaptureFormatTest, TextFormsNameThePixelFormatAndPrintRatesShortest)
{
    const VideoCaptureFormat format(QSize(1920, 1080), 60.0, PixelFormat::NV12);
    EXPECT_EQ(format.toString(),
        "VideoCaptureFormat(frame_rate: 60, frame_size: QSize(1920, 1080), pixel_format: NV12)");
    std::ostringstream out;
    out << VideoCaptureFormat(QSize(640, 480), 29.97, PixelFormat::MJPEG);
    EXPECT_EQ(
        out.str(), "VideoCaptureFormat(frameRate: 29.97, frameSize: 640x480, pixelFormat: MJPEG)");
    VideoCaptureFormat unknown;
    unknown.setPixelFormatId(99);
    EXPECT_EQ(unknown.pixelFormatName(), "(null)");
}

TEST(BackgroundEffectSettingsTest, ValuesAreClampedAndEachChangeNotifiesOnce)
{
    BackgroundEffectSettings settings;
    int changes = 0;
    QObject::connect(&settings, &BackgroundEffectSettings::changed, [&] { ++changes; });
    settings.setThreshold(1.7);
    settings.setThreshold(1.7);
    EXPECT_EQ(settings.threshold(), 1.0);
    EXPECT_EQ(changes, 1);

    settings.restoreFrom(test::ParseDict(R"({"mode": 5, "quality": -1, "feather": 3})"));
    EXPECT_EQ(settings.mode(), BackgroundEffectSettings::Mode::Off);
    EXPECT_EQ(settings.quality(), BackgroundEffectSettings::QualityTier::Quality);
    EXPECT_EQ(settings.feather(), 1.0);
    EXPECT_EQ(settings.threshold(), 0.0);
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(settings.isDefault());
}

TEST(BackgroundEffectSettingsTest, FrameEffectsStoreNothingAtTheDefaultsAndAllSixValuesOtherwise)
{
    FrameEffectSettings effects;
    base::Value::Dict stored;
    effects.storeTo(stored);
    EXPECT_TRUE(stored.empty());
    effects.background()->setRemoveChairs(true);
    effects.storeTo(stored);
    EXPECT_EQ(stored, test::ParseDict(R"({"background": {"mode": 0, "quality": 0,
        "removeChairs": true, "threshold": 0.0, "feather": 1.0, "blurStrength": 0.5}})"));
    effects.restoreFrom(base::Value::Dict());
    EXPECT_TRUE(effects.backgroundSettings().isDefault());
}

} // namespace
} // namespace Orvo
