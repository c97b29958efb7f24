// Copyright Orvo Studio authors.
#pragma once

// Where an import puts the audio tracks it finds: OBS audio inputs, captured
// audio outputs and the audio of imported layers. The importer decides
// which tracks to make and with which settings; the implementation makes
// them in the session's mixer.
//
// Threading: main thread only.
// Ownership: the session owns its implementation; the importer borrows it
// for the length of the import.

#include <optional>

#include <QtCore/QString>

#include "base/unguessable_token.h"

class QObject;

namespace Orvo {

class ImportedAudioTracks
{
public:
    // The device a track captures: an input (microphone) or an output whose
    // sound is recorded.
    struct Device
    {
        QString uniqueId;
        bool isInputDevice = true;
        // The source named no device: the system's default one.
        bool isSystemDefault = false;
    };
    // An OBS source's audio settings, already checked and clamped.
    struct Settings
    {
        std::optional<QString> name;
        bool muted = false;
        double gain = 1;
        // Unset: monitoring left as it is.
        std::optional<bool> monitoring;
    };

    virtual ~ImportedAudioTracks() = default;

    // A new track with exactly `id`, started on `device`; null when the
    // mixer cannot make one (its engine has not started).
    virtual QObject* createTrack(const base::UnguessableToken& id, const Device& device) = 0;
    // Gives `track` (made by createTrack or an imported layer's own track)
    // the settings: name, then the user mute and gain of its mixer column.
    virtual void applySettings(QObject* track, const Settings& settings) = 0;
};

} // namespace Orvo
