// Copyright Orvo Studio authors.
#pragma once

// The audio track of an output: which mix it carries and how it is encoded.
//
// Its meta-object carries the track's enumerations, which track descriptions
// persist by key name: never rename or renumber them.
//
// The enumerations only: the track has no encoder or runtime yet.

#include <QtCore/QObject>

namespace Orvo {

class OutputAudioTrack
{
    Q_GADGET
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    enum class AudioCodec {
        AAC = 0,
    };
    Q_ENUM(AudioCodec)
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
