// Copyright Orvo Studio authors.
#include "base/feature_list.h"

#include "base/check.h"
#include "base/logging.h"

namespace base {
namespace {

// Deliberately raw: IsEnabled() runs on hot paths of every thread. Installed
// and removed only while no other thread asks (see the header).
std::atomic<FeatureList*> g_feature_list_instance{nullptr};

constexpr std::string_view kWhitespace = " \t\n\v\f\r";

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(kWhitespace);
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

bool IsValidFeatureName(std::string_view name) {
  if (name.empty())
    return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok)
      return false;
  }
  return true;
}

// "*Name<Trial.Group:param/value" -> "Name".
std::string_view FeatureNameOfEntry(std::string_view entry) {
  if (!entry.empty() && entry.front() == '*')
    entry.remove_prefix(1);
  return Trim(entry.substr(0, entry.find_first_of("<:")));
}

}  // namespace

FeatureList::FeatureList() = default;
FeatureList::~FeatureList() = default;

void FeatureList::InitializeFromCommandLine(std::string_view enable_features,
                                            std::string_view disable_features) {
  // Disable first: the first override of a name wins, so a name on both
  // lists ends up disabled.
  RegisterOverridesFromList(disable_features, OVERRIDE_DISABLE_FEATURE);
  RegisterOverridesFromList(enable_features, OVERRIDE_ENABLE_FEATURE);
}

void FeatureList::RegisterExtraFeatureOverrides(
    const std::vector<FeatureOverrideInfo>& extra_overrides) {
  for (const FeatureOverrideInfo& info : extra_overrides) {
    RegisterOverride(info.first.get().name, info.second);
  }
}

void FeatureList::RegisterOverridesFromList(std::string_view list, OverrideState state) {
  for (std::string_view entry : SplitFeatureListString(list)) {
    const std::string_view name = FeatureNameOfEntry(entry);
    if (!IsValidFeatureName(name)) {
      LOG(WARNING) << "Ignoring invalid feature name in --"
                   << (state == OVERRIDE_ENABLE_FEATURE ? "enable" : "disable") << "-features: \""
                   << entry << "\"";
      continue;
    }
    RegisterOverride(name, state);
  }
}

void FeatureList::RegisterOverride(std::string_view name, OverrideState state) {
  overrides_.emplace(std::string(name), state);  // Keeps an earlier override.
}

bool FeatureList::IsFeatureOverridden(std::string_view feature_name) const {
  auto it = overrides_.find(feature_name);
  return it != overrides_.end() && it->second != OVERRIDE_USE_DEFAULT;
}

bool FeatureList::IsFeatureOverriddenFromCommandLine(std::string_view feature_name,
                                                     OverrideState state) const {
  auto it = overrides_.find(feature_name);
  return it != overrides_.end() && it->second == state;
}

void FeatureList::GetFeatureOverrides(std::string* enable_overrides,
                                      std::string* disable_overrides) const {
  enable_overrides->clear();
  disable_overrides->clear();
  for (const auto& [name, state] : overrides_) {
    std::string* target = nullptr;
    if (state == OVERRIDE_ENABLE_FEATURE)
      target = enable_overrides;
    if (state == OVERRIDE_DISABLE_FEATURE)
      target = disable_overrides;
    if (!target)
      continue;
    if (!target->empty())
      target->push_back(',');
    target->append(name);
  }
}

std::optional<bool> FeatureList::GetOverride(const Feature& feature) const {
  auto it = overrides_.find(std::string_view(feature.name));
  if (it == overrides_.end() || it->second == OVERRIDE_USE_DEFAULT)
    return std::nullopt;
  return it->second == OVERRIDE_ENABLE_FEATURE;
}

// static
std::vector<std::string_view> FeatureList::SplitFeatureListString(std::string_view input) {
  std::vector<std::string_view> entries;
  while (!input.empty()) {
    const size_t comma = input.find(',');
    const std::string_view entry = Trim(input.substr(0, comma));
    if (!entry.empty())
      entries.push_back(entry);
    input.remove_prefix(comma == std::string_view::npos ? input.size() : comma + 1);
  }
  return entries;
}

// static
bool FeatureList::IsEnabled(const Feature& feature) {
  return GetStateIfOverridden(feature).value_or(feature.default_state ==
                                                FEATURE_ENABLED_BY_DEFAULT);
}

// static
std::optional<bool> FeatureList::GetStateIfOverridden(const Feature& feature) {
  const FeatureList* instance = g_feature_list_instance.load(std::memory_order_acquire);
  if (!instance)
    return std::nullopt;
  return instance->GetOverride(feature);
}

// static
bool FeatureList::InitInstance(std::string_view enable_features,
                               std::string_view disable_features,
                               const std::vector<FeatureOverrideInfo>& extra_overrides) {
  if (GetInstance())
    return false;
  auto feature_list = std::make_unique<FeatureList>();
  feature_list->InitializeFromCommandLine(enable_features, disable_features);
  feature_list->RegisterExtraFeatureOverrides(extra_overrides);
  SetInstance(std::move(feature_list));
  return true;
}

// static
FeatureList* FeatureList::GetInstance() {
  return g_feature_list_instance.load(std::memory_order_acquire);
}

// static
void FeatureList::SetInstance(std::unique_ptr<FeatureList> instance) {
  CHECK(instance);
  CHECK(!GetInstance()) << "A FeatureList is installed already";
  g_feature_list_instance.store(instance.release(), std::memory_order_release);
}

// static
std::unique_ptr<FeatureList> FeatureList::ClearInstanceForTesting() {
  return std::unique_ptr<FeatureList>(
      g_feature_list_instance.exchange(nullptr, std::memory_order_acq_rel));
}

// static
void FeatureList::RestoreInstanceForTesting(std::unique_ptr<FeatureList> instance) {
  std::unique_ptr<FeatureList> previous(
      g_feature_list_instance.exchange(instance.release(), std::memory_order_acq_rel));
}

}  // namespace base
