// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_SAMPLE_FORMAT_H_
#define MEDIA_BASE_SAMPLE_FORMAT_H_

// Sample formats of PCM audio and their sizes.

namespace media {

enum SampleFormat {
  kUnknownSampleFormat = 0,
  kSampleFormatU8,      // Unsigned 8-bit, offset by 128.
  kSampleFormatS16,     // Signed 16-bit.
  kSampleFormatS32,     // Signed 32-bit.
  kSampleFormatF32,     // 32-bit float, nominally within [-1, 1].
  kSampleFormatPlanarS16,
  kSampleFormatPlanarF32,
  kSampleFormatMax = kSampleFormatPlanarF32,
};

// Bytes of one sample of one channel; 0 for an unknown format.
int SampleFormatToBytesPerChannel(SampleFormat sample_format);
const char* SampleFormatToString(SampleFormat sample_format);

}  // namespace media

#endif  // MEDIA_BASE_SAMPLE_FORMAT_H_
