// Copyright Orvo Studio authors.
#pragma once

// The QML value type `captureDeviceMetrics` of module Orvo: the capture-rate
// figures of a camera or display capture as QML reads them from the
// `captureDeviceMetrics` property of capture controllers and sessions. Holds
// the record by value; read-only.
//
// Durations read in seconds (a saturated duration is an infinity); counts
// read as ints, saturating at the largest int.
//
// This Qt cannot build a value type from a JavaScript object or with `new`:
// QML makes an empty one with ValueTypeFactory.captureDeviceMetrics().

#include <QtCore/QMetaType>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

#include "streamcore/capture/capture_device_metrics.h"

namespace Orvo {

class CaptureDeviceMetrics
{
    Q_GADGET
    QML_FOREIGN(streamcore::CaptureDeviceMetrics)
    QML_EXTENDED(Orvo::CaptureDeviceMetrics)
    QML_VALUE_TYPE(captureDeviceMetrics)
    Q_CLASSINFO("QML.CreationMethod", "structured")
    Q_PROPERTY(double secondsSinceDeviceStarted READ secondsSinceDeviceStarted CONSTANT)
    Q_PROPERTY(int totalFramesCaptured READ totalFramesCaptured CONSTANT)
    Q_PROPERTY(double secondsSinceLastUpdate READ secondsSinceLastUpdate CONSTANT)
    Q_PROPERTY(int deltaFramesCaptured READ deltaFramesCaptured CONSTANT)

public:
    CaptureDeviceMetrics() = default;
    explicit CaptureDeviceMetrics(const streamcore::CaptureDeviceMetrics& metrics)
        : m_metrics(metrics)
    {
    }

    double secondsSinceDeviceStarted() const { return Seconds(m_metrics.time_since_device_started); }
    int totalFramesCaptured() const { return Count(m_metrics.total_frames_captured); }
    double secondsSinceLastUpdate() const { return Seconds(m_metrics.time_since_last_update); }
    int deltaFramesCaptured() const { return Count(m_metrics.delta_frames_captured); }

    static double Seconds(base::TimeDelta duration);
    static int Count(uint64_t count);

private:
    streamcore::CaptureDeviceMetrics m_metrics;
};

static_assert(sizeof(CaptureDeviceMetrics) == sizeof(streamcore::CaptureDeviceMetrics),
    "the engine reads the record's storage through this wrapper");

} // namespace Orvo
