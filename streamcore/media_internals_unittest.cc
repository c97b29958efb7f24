// Copyright Orvo Studio authors.
#include "streamcore/media_internals.h"

#include <gtest/gtest.h>

#include "base/test/scoped_log_capture.h"
#include "media/base/audio_parameters.h"

namespace streamcore {
namespace {

TEST(MediaInternalsTest, AudioLogLines) {
  base::test::ScopedLogCapture log(base::test::ScopedLogCapture::Part::kMessageTrimmed);
  EXPECT_EQ(MediaInternals::GetInstance(), MediaInternals::GetInstance());
  std::unique_ptr<media::AudioLog> audio_log =
      MediaInternals::GetInstance()->CreateAudioLog(media::AudioLogFactory::kAudioOutputStream, 7);
  const media::AudioParameters params(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
                                      media::ChannelLayoutConfig::Stereo(), 48000, 480);
  audio_log->OnCreated(params, "alsa_output.usb");
  audio_log->OnStarted();
  audio_log->OnStopped();
  audio_log->OnClosed();
  audio_log->OnError();
  audio_log->OnSetVolume(0.5);
  audio_log->OnProcessingStateChanged("on");
  audio_log->OnLogMessage("free text");
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "Created audio log for deviceID: alsa_output.usb params: " +
                                 params.AsHumanReadableString(),
                             "An audio error occurred",
                             "Volume changed to 0.5",
                             "processing state on",
                             "free text",
                         }));
}

}  // namespace
}  // namespace streamcore
