// Copyright Orvo Studio authors.
#include "media/base/encoder_status.h"

#include "base/json/json_writer.h"
#include "base/no_destructor.h"

namespace media {

struct EncoderStatus::Details {
  std::string message;
  base::Value::Dict data;
  std::unique_ptr<EncoderStatus> cause;

  Details() = default;
  Details(const Details& other)
      : message(other.message),
        data(other.data.Clone()),
        cause(other.cause ? std::make_unique<EncoderStatus>(*other.cause) : nullptr) {}
};

EncoderStatus::EncoderStatus() = default;

EncoderStatus::EncoderStatus(Codes code, std::string_view message) : code_(code) {
  if (!message.empty())
    MutableDetails().message = std::string(message);
}

EncoderStatus::EncoderStatus(const EncoderStatus&) = default;
EncoderStatus& EncoderStatus::operator=(const EncoderStatus&) = default;
EncoderStatus::~EncoderStatus() = default;

const std::string& EncoderStatus::message() const {
  static const base::NoDestructor<std::string> kEmpty;
  return details_ ? details_->message : *kEmpty;
}

const base::Value::Dict& EncoderStatus::data() const {
  static const base::NoDestructor<base::Value::Dict> kEmpty;
  return details_ ? details_->data : *kEmpty;
}

const EncoderStatus* EncoderStatus::cause() const {
  return details_ ? details_->cause.get() : nullptr;
}

EncoderStatus::Details& EncoderStatus::MutableDetails() {
  // Copies share their details: copy before the first change.
  auto details = details_ ? std::make_shared<Details>(*details_) : std::make_shared<Details>();
  Details& result = *details;
  details_ = std::move(details);
  return result;
}

EncoderStatus&& EncoderStatus::WithData(std::string_view key, base::Value value) && {
  MutableDetails().data.Set(key, std::move(value));
  return std::move(*this);
}

EncoderStatus&& EncoderStatus::AddCause(EncoderStatus cause) && {
  MutableDetails().cause = std::make_unique<EncoderStatus>(std::move(cause));
  return std::move(*this);
}

std::string EncoderStatus::ToString() const {
  std::string text = "code " + std::to_string(static_cast<int>(code_));
  if (!message().empty())
    text += ": " + message();
  if (!data().empty()) {
    std::string json;
    base::JSONWriter::Write(base::Value(data().Clone()), &json);
    text += " " + json;
  }
  if (cause())
    text += " (caused by " + cause()->ToString() + ")";
  return text;
}

}  // namespace media
