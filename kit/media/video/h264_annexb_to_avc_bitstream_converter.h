// Copyright Orvo Studio authors.
#ifndef MEDIA_VIDEO_H264_ANNEXB_TO_AVC_BITSTREAM_CONVERTER_H_
#define MEDIA_VIDEO_H264_ANNEXB_TO_AVC_BITSTREAM_CONVERTER_H_

// Turns H.264 access units in Annex B form (NAL units behind 00 00 01 or
// 00 00 00 01 start codes) into the AVC sample form of ISO/IEC 14496-15:
// each NAL unit behind a 4-byte big-endian length. Parameter sets (SPS 7,
// PPS 8, SPS extension 13) leave the sample and go into the configuration
// record; access unit delimiters (9) are dropped.
//
// Guarantees: `config_changed` is true for the first chunk that carries
// parameter sets and for every later chunk whose parameter sets differ from
// those in force; GetCurrentConfig() then describes them. Malformed input
// (no start code, an SPS too short to read) is refused with an error and
// changes nothing.
// Threading: a plain object; one sequence at a time.
//
//   media::H264AnnexBToAvcBitstreamConverter converter;
//   std::vector<uint8_t> sample(converter.CalculateNeededOutputBufferSize(annexb));
//   bool config_changed = false;
//   size_t size = 0;
//   if (converter.ConvertChunk(annexb, sample, &config_changed, &size).is_ok()) ...

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "media/base/encoder_status.h"
#include "media/video/avc_decoder_configuration_record.h"

namespace media {

class H264AnnexBToAvcBitstreamConverter {
 public:
  H264AnnexBToAvcBitstreamConverter();
  ~H264AnnexBToAvcBitstreamConverter();

  // The configuration from the parameter sets seen last.
  const AVCDecoderConfigurationRecord& GetCurrentConfig() const { return config_; }

  // An upper bound of the converted size of `input`.
  static size_t CalculateNeededOutputBufferSize(std::span<const uint8_t> input);

  // Writes the sample into `output`, its size into `size_out`. Fails with
  // kInvalidInputFrame for malformed input and kInvalidOutputBuffer when
  // `output` is too small.
  EncoderStatus ConvertChunk(std::span<const uint8_t> input, std::span<uint8_t> output,
                             bool* config_changed, size_t* size_out);

 private:
  AVCDecoderConfigurationRecord config_;
  bool has_config_ = false;
};

}  // namespace media

#endif  // MEDIA_VIDEO_H264_ANNEXB_TO_AVC_BITSTREAM_CONVERTER_H_
