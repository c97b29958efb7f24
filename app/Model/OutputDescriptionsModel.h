// Copyright Orvo Studio authors.
#pragma once

// The persisted list of output descriptions (stored under
// `output.outputDescriptions`, version 1), the default outputs of a new
// installation, and the repair of a stored list that lacks any of the six
// standard outputs (the horizontal and vertical presets, their two
// enhanced-broadcast twins, the recording output and the clipper).
//
// Guarantees: after fromDict() the list holds all six standard outputs.
// Damaged values are tolerated: an element that is not an object is skipped
// (logged), an enhanced-broadcast output id that is malformed or names no
// output is dropped (logged), a negative track limit reads as 0; nothing in
// a stored file stops the process.
//
// Threading: main thread only; no signals.
// Ownership: owned by the user preferences, which give it a callback that
// schedules a save; it owns the list of descriptions, which the outputs
// controller's outputs share.

#include <optional>
#include <vector>

#include "Model/OutputDescription.h"
#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/values.h"

namespace Orvo {

class OutputDescriptionsModel
{
public:
    using Descriptions = std::vector<scoped_refptr<OutputDescription>>;

    explicit OutputDescriptionsModel(base::RepeatingClosure changeCallback);
    OutputDescriptionsModel(const OutputDescriptionsModel&) = delete;
    OutputDescriptionsModel& operator=(const OutputDescriptionsModel&) = delete;
    ~OutputDescriptionsModel();

    static constexpr int version() { return 1; }

    Descriptions items() const { return m_descriptions->data; }
    int count() const { return static_cast<int>(m_descriptions->data.size()); }
    // 0 <= index <= count().
    scoped_refptr<OutputDescription> insert(int index);
    scoped_refptr<OutputDescription> append() { return insert(count()); }
    // 0 <= index < count().
    void remove(int index);

    const std::optional<base::UnguessableToken>& getTwitchEnhancedBroadcastOutputID() const
    {
        return m_tebOutputId;
    }
    // A given token is never the empty one.
    void setTwitchEnhancedBroadcastOutputID(const std::optional<base::UnguessableToken>& id);
    int getTEBOutputMaximumStreamingBitrate() const { return m_tebMaximumStreamingBitrate; }
    void setTEBOutputMaximumStreamingBitrate(int bitrate);
    int getTEBOutputMaximumVideoTracks() const { return m_tebMaximumVideoTracks; }
    void setTEBOutputMaximumVideoTracks(int tracks);

    bool hasSnapshot() const { return m_snapshot.has_value(); }
    void storeSnapshot();
    void clearSnapshot();
    OutputDescription* getOutputSnapshot(const base::UnguessableToken& id) const;

    base::Value::Dict toDict() const;
    void fromDict(const base::Value::Dict& dict);
    // Upgrades a stored dictionary of an earlier version in place.
    static void migrateDict(base::Value::Dict& dict);

    // The stored forms of the defaults, each with a fresh identifier unless
    // one is given.
    static base::Value::Dict GetDefaultDict();
    static base::Value::Dict GetDefaultHorizontalPreset(const base::UnguessableToken& id);
    static base::Value::Dict GetDefaultVerticalPreset();
    static base::Value::Dict GetDefaultHorizontalTEBPreset();
    static base::Value::Dict GetDefaultVerticalTEBPreset();
    static base::Value::Dict GetDefaultClipperOutput(const base::UnguessableToken& horizontalPresetId);
    static base::Value::Dict GetDefaultRecordingOutput();
    static Output::VideoFormat GetDefaultRecordingFormat() { return Output::VideoFormat::MP4; }

private:
    Descriptions RestoreAndComplete(const base::Value::List& stored) const;

    base::RepeatingClosure m_changeCallback;
    scoped_refptr<base::RefCountedData<Descriptions>> m_descriptions;
    std::optional<base::UnguessableToken> m_tebOutputId;
    int m_tebMaximumStreamingBitrate = 0;
    int m_tebMaximumVideoTracks = 0;
    std::optional<Descriptions> m_snapshot;
};

} // namespace Orvo
