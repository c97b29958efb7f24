// Copyright Orvo Studio authors.
#pragma once

// The video track of an output: which canvas it encodes and how.
//
// Least form: only the choice of canvas; the track's encoder settings and
// runtime join with the output runtime.

namespace Orvo {

class OutputVideoTrack
{
public:
    // The canvas a track encodes.
    enum class VideoSource {
        HORIZONTAL = 0, // the landscape canvas
        VERTICAL = 1, // the portrait canvas
    };
};

} // namespace Orvo
