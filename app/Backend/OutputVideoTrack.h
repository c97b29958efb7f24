// Copyright Orvo Studio authors.
#pragma once

// The video track of an output: which canvas it encodes and how.
//
// Its meta-object carries the track's enumerations, so scripts read them
// through the global `Encoder` (for example `Encoder.VERTICAL`) and QML as
// scoped enumerations of the class. The values are what track descriptions
// persist: never renumber them.
//
// The enumerations only: the track has no encoder settings or runtime yet.

#include <QtCore/QObject>

namespace Orvo {

class OutputVideoTrack
{
    Q_GADGET
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    // The canvas a track encodes.
    enum class VideoSource {
        HORIZONTAL = 0, // the landscape canvas
        VERTICAL = 1, // the portrait canvas
    };
    Q_ENUM(VideoSource)

    // The kind of encoder behind a track.
    enum class VideoEncoder {
        X264 = 0,
        VideoToolbox = 1,
        NVENCHardwareEncoder = 2,
        OpenH264 = 3,
        AMDHardwareEncoder = 4,
    };
    Q_ENUM(VideoEncoder)

    enum class LatencyMode {
        Realtime = 0,
        Quality = 1,
    };
    Q_ENUM(LatencyMode)

    enum class VideoCodec {
        H264 = 0,
        H265 = 1,
        AV1 = 2,
    };
    Q_ENUM(VideoCodec)

    // The encoder's speed/quality trade-off, fastest first.
    enum class EncoderPreset {
        P1 = 0,
        P2 = 1,
        P3 = 2,
        P4 = 3,
        P5 = 4,
        P6 = 5,
        P7 = 6,
    };
    Q_ENUM(EncoderPreset)

    enum class TuningInfo {
        UltraLowLatency = 0,
        LowLatency = 1,
        HighQuality = 2,
        Lossless = 3,
    };
    Q_ENUM(TuningInfo)
};

} // namespace Orvo
