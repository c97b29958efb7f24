// Copyright Orvo Studio authors.
#include <gtest/gtest.h>

#include "Backend/ProgramAudioSourceProvider.h"
#include "Backend/SilentAudioSourceProvider.h"
#include "Model/Audio/AudioContext.h"
#include "Model/Audio/AudioTestSupport.h"

namespace Orvo::test {
namespace {

using ProgramAudioSourceProviderTest = AudioModelTest;

// Outputs get the mixer's output mix while its engine runs, and silence
// (still 48 kHz stereo, still a sink) once it is gone, never an empty source
// that would fail the output's start.
TEST_F(ProgramAudioSourceProviderTest, TheMixWhileTheEngineRunsThenSilence)
{
    auto silence = base::MakeRefCounted<SilentAudioSourceProvider>();
    auto program = base::MakeRefCounted<ProgramAudioSourceProvider>(
        m_context->outputAudioTrackSourceProvider(), silence);
    const AudioSourceSettings mixed
        = program->GetSettingsForAudioSource(OutputAudioTrackSource::Source::Source1);
    const AudioSourceSettings mixer = m_context->GetSettingsForAudioSource(
        OutputAudioTrackSource::Source::Source1);
    ASSERT_TRUE(mixer.audioSink);
    EXPECT_EQ(mixed.audioSink, mixer.audioSink);
    EXPECT_EQ(mixed.name, "VOD Track");

    delete m_context;
    const AudioSourceSettings silent
        = program->GetSettingsForAudioSource(OutputAudioTrackSource::Source::Source1);
    EXPECT_EQ(silent.audioSink,
        silence->GetSettingsForAudioSource(OutputAudioTrackSource::Source::Source1).audioSink);
    EXPECT_TRUE(silent.audioSink);
    EXPECT_EQ(silent.parameters.sample_rate(), 48000);
    EXPECT_EQ(silent.parameters.channels(), 2);
}

TEST_F(ProgramAudioSourceProviderTest, SilenceWithoutAMixer)
{
    auto program = base::MakeRefCounted<ProgramAudioSourceProvider>(
        nullptr, base::MakeRefCounted<SilentAudioSourceProvider>());
    const AudioSourceSettings silent
        = program->GetSettingsForAudioSource(OutputAudioTrackSource::Source::Source0);
    EXPECT_TRUE(silent.audioSink);
    EXPECT_TRUE(silent.parameters.IsValid());
}

} // namespace
} // namespace Orvo::test
