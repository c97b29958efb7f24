// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_ENCODER_STATUS_H_
#define MEDIA_BASE_ENCODER_STATUS_H_

// The result of an encoder operation: a code, a message that may be empty,
// named data entries and an optional cause (another status). Success is
// code kOk with nothing else.
//
//   return media::EncoderStatus(media::EncoderStatus::Codes::kEncoderFailedEncode,
//                               "Unexpected frame format.")
//       .WithData("format", static_cast<int>(frame.format()));
//
// A plain value, cheap to copy (the details are shared and immutable);
// any thread.

#include <memory>
#include <string>
#include <string_view>

#include "base/values.h"

namespace media {

class EncoderStatus {
 public:
  // The numbers travel in histograms and in the encoders' interface: never
  // renumber.
  enum class Codes : int {
    kOk = 0,
    kEncoderInitializeNeverCompleted = 1,
    kEncoderInitializeTwice = 2,
    kEncoderFailedEncode = 3,
    kEncoderUnsupportedProfile = 4,
    kEncoderUnsupportedCodec = 5,
    kEncoderUnsupportedConfig = 6,
    kEncoderInitializationError = 7,
    kEncoderFailedFlush = 8,
    kEncoderMojoConnectionError = 9,
    kUnsupportedFrameFormat = 10,
    kScalingError = 11,
    kInvalidInputFrame = 12,
    kEncoderHardwareDriverError = 13,
    kEncoderIllegalState = 14,
    kFormatConversionError = 15,
    kInvalidOutputBuffer = 16,
    kOutOfMemoryError = 17,
  };

  // Success.
  EncoderStatus();
  EncoderStatus(Codes code, std::string_view message = {});
  EncoderStatus(const EncoderStatus&);
  EncoderStatus& operator=(const EncoderStatus&);
  ~EncoderStatus();

  bool is_ok() const { return code_ == Codes::kOk; }
  Codes code() const { return code_; }
  // The message, "" when none.
  const std::string& message() const;
  // The named entries (empty when none).
  const base::Value::Dict& data() const;
  // The cause, or null.
  const EncoderStatus* cause() const;

  EncoderStatus&& WithData(std::string_view key, base::Value value) &&;
  EncoderStatus&& AddCause(EncoderStatus cause) &&;

  // "code N: message" followed by the data and the cause, for logs.
  std::string ToString() const;

 private:
  struct Details;
  Details& MutableDetails();

  Codes code_ = Codes::kOk;
  std::shared_ptr<const Details> details_;
};

}  // namespace media

#endif  // MEDIA_BASE_ENCODER_STATUS_H_
