// Copyright Orvo Studio authors.
#pragma once

// The persisted settings of one audio track of an output: which mix it
// carries, its bitrate and codec, and its stored form (version 0).
//
// Guarantees: reading never fails; a missing, mistyped or unknown value
// keeps the default and an unusable identifier is replaced by a fresh one.
// Every setter but SetName() runs the change callback after storing, without
// comparing (the owner only needs to know that a save is due).
//
// Threading: main thread only (the reference count is not atomic).
// Ownership: shared by the output description's track list and the track.

#include <QtCore/QString>

#include "Backend/OutputAudioTrack.h"
#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/unguessable_token.h"
#include "base/values.h"

namespace Orvo {

class OutputAudioTrackDescription : public base::RefCounted<OutputAudioTrackDescription>
{
public:
    using Source = OutputAudioTrackSource::Source;
    using AudioCodec = OutputAudioTrack::AudioCodec;

    static scoped_refptr<OutputAudioTrackDescription> Create(
        const base::UnguessableToken& id, base::RepeatingClosure changeCallback);
    static scoped_refptr<OutputAudioTrackDescription> CreateFromDict(
        const base::Value::Dict& dict, base::RepeatingClosure changeCallback);

    static constexpr int version() { return 0; }

    const base::UnguessableToken& Id() const { return m_id; }
    const QString& Name() const { return m_name; }
    Source GetSource() const { return m_source; }
    int Bitrate() const { return m_bitrate; }
    AudioCodec Codec() const { return m_codec; }

    void SetName(const QString& name);
    void SetSource(Source source);
    void SetBitrate(int bitrate);
    void SetCodec(AudioCodec codec);

    base::Value::Dict toDict(bool withId) const;

private:
    friend class base::RefCounted<OutputAudioTrackDescription>;
    OutputAudioTrackDescription(const base::UnguessableToken& id, base::RepeatingClosure cb);
    ~OutputAudioTrackDescription();

    const base::UnguessableToken m_id;
    QString m_name;
    Source m_source = Source::Source0;
    int m_bitrate = 160000;
    AudioCodec m_codec = AudioCodec::AAC;
    base::RepeatingClosure m_changeCallback;
};

} // namespace Orvo
