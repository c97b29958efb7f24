// Copyright Orvo Studio authors.
#include "Model/OutputAudioTrackDescription.h"

#include "Model/EnumText.h"
#include "Model/TrackDictReading.h"

namespace Orvo {

OutputAudioTrackDescription::OutputAudioTrackDescription(
    const base::UnguessableToken& id, base::RepeatingClosure cb)
    : m_id(id)
    , m_changeCallback(std::move(cb))
{
}

OutputAudioTrackDescription::~OutputAudioTrackDescription() = default;

scoped_refptr<OutputAudioTrackDescription> OutputAudioTrackDescription::Create(
    const base::UnguessableToken& id, base::RepeatingClosure changeCallback)
{
    return base::WrapRefCounted(new OutputAudioTrackDescription(id, std::move(changeCallback)));
}

scoped_refptr<OutputAudioTrackDescription> OutputAudioTrackDescription::CreateFromDict(
    const base::Value::Dict& dict, base::RepeatingClosure changeCallback)
{
    auto id = FindIdentifier(dict, "id");
    auto track = Create(id.value_or(base::UnguessableToken::Create()), std::move(changeCallback));
    if (const std::string* name = dict.FindString("name"))
        track->SetName(QString::fromStdString(*name));
    if (auto source = FindEnum<Source>(dict, "source"))
        track->SetSource(*source);
    if (auto bitrate = FindStrictInt(dict, "bitrate"))
        track->SetBitrate(*bitrate);
    if (auto codec = FindEnum<AudioCodec>(dict, "codec"))
        track->SetCodec(*codec);
    return track;
}

void OutputAudioTrackDescription::SetName(const QString& name) { m_name = name; }

void OutputAudioTrackDescription::SetSource(Source source)
{
    m_source = source;
    m_changeCallback.Run();
}

void OutputAudioTrackDescription::SetBitrate(int bitrate)
{
    m_bitrate = bitrate;
    m_changeCallback.Run();
}

void OutputAudioTrackDescription::SetCodec(AudioCodec codec)
{
    m_codec = codec;
    m_changeCallback.Run();
}

base::Value::Dict OutputAudioTrackDescription::toDict(bool withId) const
{
    base::Value::Dict dict;
    dict.Set("version", version());
    dict.Set("name", m_name.toStdString());
    dict.Set("source", EnumKeyText(m_source));
    dict.Set("bitrate", m_bitrate);
    dict.Set("codec", EnumKeyText(m_codec));
    if (withId)
        dict.Set("id", base::UnguessableTokenToValue(m_id));
    return dict;
}

} // namespace Orvo
