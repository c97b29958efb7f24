// Copyright Orvo Studio authors.
#pragma once

// The video track of an output: which canvas it encodes and how, read from
// and written to its description, and its share of a video encoder: it
// registers with the video encoder provider when it is made, marks itself
// active when its output starts and inactive when the output has stopped or
// failed, stops its output when its encoder fails, and takes over settings
// changed on its running encoder.
//
// Its meta-object carries the track's enumerations, so scripts read them
// through the global `Encoder` (for example `Encoder.VERTICAL`) and QML as
// scoped enumerations of the class. The values are what track descriptions
// persist: never renumber them.
//
// Settings changes reach the encoder registration when the output next
// starts (no delayed reconfiguration yet).
//
// Threading: main thread only.
// Ownership: owned by its output (QObject child); shares its description
// with the output description's track list; holds its encoder registration.

#include <memory>

#include <QtCore/QObject>

#include "Backend/EncoderConsumer.h"
#include "base/memory/scoped_refptr.h"

namespace streamcore {
class Muxer;
class VideoEncoderSynchronizer;
}

namespace Orvo {

class Output;
class OutputVideoTrackDescription;
class OutputVideoTrackSourceProvider;
struct VideoEncoderOptions;
template <typename Options>
class EncoderProvider;
template <typename Options>
class ScopedEncoderController;

class OutputVideoTrack : public QObject, public EncoderConsumer
{
    Q_OBJECT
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

    OutputVideoTrack(Output* output, scoped_refptr<OutputVideoTrackDescription> description,
        streamcore::Muxer* muxer, scoped_refptr<OutputVideoTrackSourceProvider> sourceProvider,
        EncoderProvider<VideoEncoderOptions>* encoderProvider, bool hidden);
    ~OutputVideoTrack() override;

    Output* GetOutput() const;
    const OutputVideoTrackDescription& Description() const { return *m_description; }
    EncoderId GetEncoderId() const;
    const scoped_refptr<OutputVideoTrackSourceProvider>& SourceProvider() const
    {
        return m_sourceProvider;
    }
    // Follows the output's state: active while it starts and runs.
    void OnOutputStateChanged(int state, int previousState);

    void OnEncoderIdChanged() override;
    void OnEncoderOptionsReconfigured() override;
    void OnEncoderError(QString message) override;

signals:
    void encoderIdChanged();

private:
    VideoEncoderOptions BuildOptions() const;

    scoped_refptr<OutputVideoTrackDescription> m_description;
    streamcore::Muxer* const m_muxer;
    scoped_refptr<OutputVideoTrackSourceProvider> m_sourceProvider;
    scoped_refptr<streamcore::VideoEncoderSynchronizer> m_synchronizer;
    std::unique_ptr<ScopedEncoderController<VideoEncoderOptions>> m_encoder;
};

} // namespace Orvo
