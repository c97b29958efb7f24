// Copyright Orvo Studio authors.
#pragma once

// The audio track of an output: which mix it carries and how it is encoded,
// read from and written to its description, and its share of an audio
// encoder: it registers with the audio encoder provider when it is made,
// marks itself active when its output starts and inactive when the output
// has stopped or failed, and stops its output when its encoder fails.
//
// Its meta-object carries the track's enumerations, which track descriptions
// persist by key name: never rename or renumber them.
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
}

namespace Orvo {

class Output;
class OutputAudioTrackDescription;
class OutputAudioTrackSourceProvider;
struct AudioEncoderOptions;
template <typename Options>
class EncoderProvider;
template <typename Options>
class ScopedEncoderController;

class OutputAudioTrack : public QObject, public EncoderConsumer
{
    Q_OBJECT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    enum class AudioCodec {
        AAC = 0,
    };
    Q_ENUM(AudioCodec)

    OutputAudioTrack(Output* output, scoped_refptr<OutputAudioTrackDescription> description,
        streamcore::Muxer* muxer, scoped_refptr<OutputAudioTrackSourceProvider> sourceProvider,
        EncoderProvider<AudioEncoderOptions>* encoderProvider, bool hidden);
    ~OutputAudioTrack() override;

    Output* GetOutput() const;
    const OutputAudioTrackDescription& Description() const { return *m_description; }
    EncoderId GetEncoderId() const;
    // Follows the output's state: active while it starts and runs.
    void OnOutputStateChanged(int state, int previousState);

    void OnEncoderIdChanged() override;
    void OnEncoderOptionsReconfigured() override;
    void OnEncoderError(QString message) override;

signals:
    void encoderIdChanged();

private:
    AudioEncoderOptions BuildOptions() const;

    scoped_refptr<OutputAudioTrackDescription> m_description;
    streamcore::Muxer* const m_muxer;
    scoped_refptr<OutputAudioTrackSourceProvider> m_sourceProvider;
    std::unique_ptr<ScopedEncoderController<AudioEncoderOptions>> m_encoder;
};

// The eight output audio mixes a track can carry.
class OutputAudioTrackSource
{
    Q_GADGET
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    enum class Source {
        Source0 = 0,
        Source1 = 1,
        Source2 = 2,
        Source3 = 3,
        Source4 = 4,
        Source5 = 5,
        Source6 = 6,
        Source7 = 7,
    };
    Q_ENUM(Source)

    // Names for the first two mixes; never stored.
    enum class SpecialSource {
        Master = 0, // Source0
        VOD = 1, // Source1
    };
    Q_ENUM(SpecialSource)
};

} // namespace Orvo
