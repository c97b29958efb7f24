// Copyright Orvo Studio authors.
#include "streamcore/media_constraints/media_constraints.h"

#include <algorithm>
#include <sstream>

namespace blink {

namespace {

template <typename T>
void AppendNumeric(std::vector<std::string>& parts,
                   const char* name,
                   const NumericConstraint<T>& constraint) {
  if (constraint.IsUnconstrained())
    return;
  std::ostringstream out;
  out << name << ": {";
  const char* separator = "";
  auto field = [&](const char* field_name, const std::optional<T>& value) {
    if (!value)
      return;
    out << separator << field_name << ": " << *value;
    separator = ", ";
  };
  field("min", constraint.min);
  field("max", constraint.max);
  field("exact", constraint.exact);
  field("ideal", constraint.ideal);
  out << "}";
  parts.push_back(out.str());
}

std::string JoinQuoted(const std::vector<std::string>& values) {
  std::string text = "[";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i)
      text += ", ";
    text += "\"" + values[i] + "\"";
  }
  return text + "]";
}

}  // namespace

bool StringConstraint::Matches(const std::string& value) const {
  return exact.empty() || std::find(exact.begin(), exact.end(), value) != exact.end();
}

bool MediaTrackConstraintSetPlatform::IsUnconstrained() const {
  return width.IsUnconstrained() && height.IsUnconstrained() && frameRate.IsUnconstrained() &&
         deviceId.IsUnconstrained();
}

std::string MediaTrackConstraintSetPlatform::ToString() const {
  std::vector<std::string> parts;
  AppendNumeric(parts, "width", width);
  AppendNumeric(parts, "height", height);
  AppendNumeric(parts, "frameRate", frameRate);
  if (!deviceId.IsUnconstrained()) {
    std::string text = "deviceId: {";
    if (!deviceId.exact.empty())
      text += "exact: " + JoinQuoted(deviceId.exact);
    if (!deviceId.ideal.empty())
      text +=
          std::string(deviceId.exact.empty() ? "" : ", ") + "ideal: " + JoinQuoted(deviceId.ideal);
    parts.push_back(text + "}");
  }
  std::string text = "{";
  for (size_t i = 0; i < parts.size(); ++i)
    text += (i ? ", " : "") + parts[i];
  return text + "}";
}

void MediaConstraints::Initialize(MediaTrackConstraintSetPlatform basic,
                                  std::vector<MediaTrackConstraintSetPlatform> advanced) {
  initialized_ = true;
  basic_ = std::move(basic);
  advanced_ = std::move(advanced);
}

std::string MediaConstraints::ToString() const {
  if (IsNull())
    return "";
  std::string text = basic_.ToString();
  if (!advanced_.empty()) {
    text += ", advanced: [";
    for (size_t i = 0; i < advanced_.size(); ++i)
      text += (i ? ", " : "") + advanced_[i].ToString();
    text += "]";
  }
  return text;
}

}  // namespace blink
