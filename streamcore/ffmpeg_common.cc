// Copyright Orvo Studio authors.
#include "streamcore/ffmpeg_common.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/check.h"
#include "base/logging.h"
#include "base/no_destructor.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libavutil/samplefmt.h>
}

namespace streamcore {

std::string AVErrorToString(int error) {
  // av_strerror fills the buffer with a generic text even when it does not
  // know the code, so its result needs no check.
  char buffer[64] = {};
  av_strerror(error, buffer, sizeof(buffer));
  return std::string(buffer);
}

base::TimeDelta ConvertFromTimeBase(AVRational time_base, int64_t timestamp) {
  return base::Microseconds(av_rescale_q(timestamp, time_base, AVRational{1, 1'000'000}));
}

int64_t ConvertToTimeBase(AVRational time_base, base::TimeDelta delta) {
  return av_rescale_q(delta.InMicroseconds(), AVRational{1, 1'000'000}, time_base);
}

namespace {

// The percent-escaped forms of `text` (upper- and lower-case hex) that
// differ from it: FFmpeg and servers echo URLs in both.
std::vector<std::string> EscapedForms(std::string_view text) {
  auto escape = [&](const char* hex) {
    std::string out;
    for (char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
      if (plain) {
        out.push_back(c);
      } else {
        out.push_back('%');
        out.push_back(hex[byte >> 4]);
        out.push_back(hex[byte & 0xF]);
      }
    }
    return out;
  };
  std::vector<std::string> forms{std::string(text)};
  for (const char* hex : {"0123456789ABCDEF", "0123456789abcdef"}) {
    std::string form = escape(hex);
    if (std::find(forms.begin(), forms.end(), form) == forms.end())
      forms.push_back(std::move(form));
  }
  return forms;
}

void CopyExtradata(AVCodecParameters* parameters, const std::vector<uint8_t>& extradata) {
  av_freep(&parameters->extradata);
  parameters->extradata_size = 0;
  if (extradata.empty())
    return;
  parameters->extradata =
      static_cast<uint8_t*>(av_mallocz(extradata.size() + AV_INPUT_BUFFER_PADDING_SIZE));
  CHECK(parameters->extradata);
  memcpy(parameters->extradata, extradata.data(), extradata.size());
  parameters->extradata_size = static_cast<int>(extradata.size());
}

}  // namespace

int FFmpegLogLevel() {
  switch (logging::GetVlogVerbosity()) {
    case 1:
    case 2:
      return AV_LOG_INFO;
    case 3:
      return AV_LOG_DEBUG;
    case 4:
      return AV_LOG_TRACE;
    default:
      return AV_LOG_WARNING;
  }
}

void FFmpegLogCallback(void* context, int level, const char* format, va_list arguments) {
  GetFFmpegLogContext().Log(context, level, format, arguments);
}

void InstallFFmpegLogBridge() {
  av_log_set_level(FFmpegLogLevel());
  av_log_set_callback(&FFmpegLogCallback);
}

FFmpegLogContext::FFmpegLogContext() = default;

FFmpegLogContext& GetFFmpegLogContext() {
  static base::NoDestructor<FFmpegLogContext> context;
  return *context;
}

base::UnguessableToken FFmpegLogContext::RegisterRedactedSubString(std::string_view text) {
  CHECK(!text.empty());
  const base::UnguessableToken token = base::UnguessableToken::Create();
  base::AutoLock hold(lock_);
  redacted_[token] = EscapedForms(text);
  return token;
}

void FFmpegLogContext::UnregisterRedactedSubString(const base::UnguessableToken& token) {
  base::AutoLock hold(lock_);
  redacted_.erase(token);
}

void FFmpegLogContext::MaskLocked(size_t line_length) {
  std::string_view line(line_, line_length);
  for (const auto& [token, forms] : redacted_) {
    for (const std::string& form : forms) {
      for (size_t at = line.find(form); at != std::string_view::npos;
           at = line.find(form, at + form.size())) {
        memset(line_ + at, '*', form.size());
      }
    }
  }
}

void FFmpegLogContext::Log(void* context, int level, const char* format, va_list arguments) {
  base::AutoLock hold(lock_);
  if (level > FFmpegLogLevel())
    return;
  const size_t free_space = kLineBufferSize - line_length_;
  va_list copy;
  va_copy(copy, arguments);
  int written = av_log_format_line2(context, level, format, copy, line_ + line_length_,
                                    static_cast<int>(free_space), &print_prefix_);
  va_end(copy);
  bool line_complete = print_prefix_ != 0;
  if (written < 0) {
    // Nothing usable came out: end the line with what is buffered.
    line_[line_length_] = '\0';
    written = 0;
    line_complete = true;
  } else if (static_cast<size_t>(written) >= free_space) {
    // Cut to what fits (the formatter wrote a terminated prefix) and end
    // the line here, so the buffer is never overrun.
    written = static_cast<int>(free_space - 1);
    line_complete = true;
  }
  line_length_ += static_cast<size_t>(written);
  // The whole line is searched again, so a text that spans two pieces is
  // masked too.
  MaskLocked(line_length_);
  if (!line_complete)
    return;
  std::string_view line(line_, line_length_);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r' ||
                           line.back() == '\t' || line.back() == '\v' || line.back() == '\f')) {
    line.remove_suffix(1);
  }
  if (level == AV_LOG_ERROR)
    LOG(ERROR) << "[ffmpeg] " << line;
  else if (level == AV_LOG_WARNING)
    LOG(WARNING) << "[ffmpeg] " << line;
  else
    LOG(INFO) << "[ffmpeg] " << line;
  line_length_ = 0;
  print_prefix_ = 1;
}

const char* GetCodecName(media::VideoCodec codec) {
  switch (codec) {
    case media::VideoCodec::kH264:
      return "h264";
    case media::VideoCodec::kHEVC:
      return "hevc";
    case media::VideoCodec::kAV1:
      return "av1";
    default:
      return "unknown";
  }
}

void FillAVCodecParametersForAAC(AVCodecParameters* parameters,
                                 int64_t bitrate,
                                 const std::vector<uint8_t>& extradata) {
  parameters->codec_type = AVMEDIA_TYPE_AUDIO;
  parameters->codec_id = AV_CODEC_ID_AAC;
  av_channel_layout_uninit(&parameters->ch_layout);
  av_channel_layout_from_mask(&parameters->ch_layout, AV_CH_LAYOUT_STEREO);
  parameters->sample_rate = 48000;
  parameters->format = AV_SAMPLE_FMT_FLTP;
  parameters->bits_per_raw_sample = 32;
  parameters->profile = 1;  // AAC low complexity (FF_PROFILE_AAC_LOW).
  parameters->bit_rate = bitrate;
  parameters->frame_size = 1024;
  parameters->initial_padding = 1024;
  CopyExtradata(parameters, extradata);
}

void FillAVCodecParametersForVideoCodec(AVCodecParameters* parameters,
                                        media::VideoCodec codec,
                                        const gfx::Size& size,
                                        const media::Bitrate& bitrate,
                                        const std::vector<uint8_t>& extradata) {
  parameters->codec_type = AVMEDIA_TYPE_VIDEO;
  switch (codec) {
    case media::VideoCodec::kH264:
      parameters->codec_id = AV_CODEC_ID_H264;
      parameters->profile = 66;
      break;
    case media::VideoCodec::kHEVC:
      parameters->codec_id = AV_CODEC_ID_HEVC;
      parameters->profile = 1;
      break;
    case media::VideoCodec::kAV1:
      parameters->codec_id = AV_CODEC_ID_AV1;
      parameters->profile = 0;
      break;
    default:
      LOG(FATAL) << "Unsupported video codec: " << streamcore::GetCodecName(codec);
  }
  parameters->width = size.width();
  parameters->height = size.height();
  parameters->bit_rate = bitrate.target_bps();
  parameters->format = 0;  // AV_PIX_FMT_YUV420P
  CopyExtradata(parameters, extradata);
}

}  // namespace streamcore
