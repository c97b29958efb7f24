// Copyright Orvo Studio authors.
#pragma once

// How output video tracks and the outputs controller ask the session for a
// canvas's video source: its size, frame rate and frame source.
//
// Threading: references are taken and dropped on any thread (the outputs'
// encoder threads hold them); the settings are asked for on the main thread
// unless an implementation says otherwise.
// Ownership: reference-counted; whoever asks holds a reference.

#include <QtCore/QSize>

#include "Backend/OutputVideoTrack.h"
#include "base/memory/ref_counted.h"
#include "streamcore/capturable_frame_sink.h"
#include "streamcore/frame_source_id.h"

namespace Orvo {

struct VideoSourceSettings {
    QSize size;
    double frameRate = 0;
    streamcore::FrameSourceID frameSourceId;
    // Where the canvas's frames can be received; null while the canvas has
    // no rendered output.
    scoped_refptr<streamcore::CapturableFrameSink> frameSink;
};

class OutputVideoTrackSourceProvider
    : public base::RefCountedThreadSafe<OutputVideoTrackSourceProvider>
{
public:
    virtual VideoSourceSettings GetSettingsForVideoSource(
        OutputVideoTrack::VideoSource source) const = 0;

protected:
    friend class base::RefCountedThreadSafe<OutputVideoTrackSourceProvider>;
    virtual ~OutputVideoTrackSourceProvider() = default;
};

} // namespace Orvo
