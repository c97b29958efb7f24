// Copyright Orvo Studio authors.
#include "CaptureDeviceMetrics.h"

#include <cmath>
#include <limits>
#include <memory>

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <gtest/gtest.h>

namespace Orvo {
namespace {

TEST(CaptureDeviceMetricsTest, DurationsReadInSecondsAndCountsSaturate)
{
    streamcore::CaptureDeviceMetrics record;
    record.time_since_device_started = base::Milliseconds(2500);
    record.total_frames_captured = uint64_t { 1 } << 32;
    record.time_since_last_update = base::TimeDelta::Max();
    record.delta_frames_captured = 30;
    const CaptureDeviceMetrics metrics(record);
    EXPECT_EQ(metrics.secondsSinceDeviceStarted(), 2.5);
    EXPECT_EQ(metrics.totalFramesCaptured(), std::numeric_limits<int>::max());
    EXPECT_EQ(metrics.secondsSinceLastUpdate(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(metrics.deltaFramesCaptured(), 30);
    EXPECT_EQ(CaptureDeviceMetrics::Seconds(base::TimeDelta::Min()),
        -std::numeric_limits<double>::infinity());
    EXPECT_EQ(CaptureDeviceMetrics::Count(2147483647), 2147483647);
    EXPECT_EQ(CaptureDeviceMetrics::Count(2147483648u), 2147483647);
}

TEST(CaptureDeviceMetricsTest, QmlReadsAnEmptyValueAsZeros)
{
    int argc = 1;
    char arg0[] = "test";
    char* argv[] = { arg0, nullptr };
    QGuiApplication application(argc, argv);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Orvo\nQtObject {\n"
                      "  property captureDeviceMetrics metrics: ValueTypeFactory.captureDeviceMetrics()\n"
                      "  property real started: metrics.secondsSinceDeviceStarted\n"
                      "  property int total: metrics.totalFramesCaptured\n"
                      "}",
        QUrl(QStringLiteral("qrc:/test/Metrics.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    EXPECT_EQ(root->property("started").toDouble(), 0);
    EXPECT_EQ(root->property("total").toInt(), 0);
}

} // namespace
} // namespace Orvo
