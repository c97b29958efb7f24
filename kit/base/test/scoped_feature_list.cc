// Copyright Orvo Studio authors.
#include "base/test/scoped_feature_list.h"

#include <algorithm>
#include <utility>

#include "base/check_op.h"

namespace base::test {
namespace {

// The innermost initialised scope, to check that scopes end in order.
ScopedFeatureList* g_innermost_scope = nullptr;

std::vector<std::string> Names(const std::vector<FeatureRef>& features) {
  std::vector<std::string> names;
  for (const Feature& feature : features)
    names.emplace_back(feature.name);
  return names;
}

std::vector<std::string> SplitList(std::string_view list) {
  std::vector<std::string> names;
  for (std::string_view entry : FeatureList::SplitFeatureListString(list))
    names.emplace_back(entry);
  return names;
}

std::string Join(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty())
      joined.push_back(',');
    joined += name;
  }
  return joined;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

ScopedFeatureList::ScopedFeatureList() = default;

ScopedFeatureList::ScopedFeatureList(const Feature& enable_feature) {
  InitAndEnableFeature(enable_feature);
}

ScopedFeatureList::~ScopedFeatureList() {
  Reset();
}

void ScopedFeatureList::Reset() {
  if (!init_called_)
    return;
  CHECK_EQ(g_innermost_scope, this) << "ScopedFeatureList scopes must end in reverse order";
  g_innermost_scope = outer_scope_;
  outer_scope_ = nullptr;
  init_called_ = false;
  FeatureList::RestoreInstanceForTesting(std::move(original_feature_list_));
}

void ScopedFeatureList::BeginScope() {
  CHECK(!init_called_) << "ScopedFeatureList initialised twice";
  init_called_ = true;
  outer_scope_ = g_innermost_scope;
  g_innermost_scope = this;
  original_feature_list_ = FeatureList::ClearInstanceForTesting();
}

void ScopedFeatureList::InitAndEnableFeature(const Feature& feature) {
  InitWithFeatures({feature}, {});
}

void ScopedFeatureList::InitAndDisableFeature(const Feature& feature) {
  InitWithFeatures({}, {feature});
}

void ScopedFeatureList::InitWithFeatureState(const Feature& feature, bool enabled) {
  if (enabled) {
    InitAndEnableFeature(feature);
  } else {
    InitAndDisableFeature(feature);
  }
}

void ScopedFeatureList::InitWithFeatures(const std::vector<FeatureRef>& enabled_features,
                                         const std::vector<FeatureRef>& disabled_features) {
  InitWithLists(Names(enabled_features), Names(disabled_features), Merge::kKeepExisting);
}

void ScopedFeatureList::InitFromCommandLine(std::string_view enable_features,
                                            std::string_view disable_features) {
  InitWithLists(SplitList(enable_features), SplitList(disable_features), Merge::kKeepExisting);
}

void ScopedFeatureList::InitWithEmptyFeatureAndFieldTrialLists() {
  InitWithLists({}, {}, Merge::kReplaceExisting);
}

void ScopedFeatureList::InitWithNullFeatureAndFieldTrialLists() {
  BeginScope();
}

void ScopedFeatureList::InitWithLists(std::vector<std::string> enabled,
                                      std::vector<std::string> disabled,
                                      Merge merge) {
  BeginScope();
  if (merge == Merge::kKeepExisting && original_feature_list_) {
    // Keep the outer overrides of every feature this scope does not name.
    std::string outer_enabled;
    std::string outer_disabled;
    original_feature_list_->GetFeatureOverrides(&outer_enabled, &outer_disabled);
    const std::vector<std::string> new_enabled = enabled;
    const std::vector<std::string> new_disabled = disabled;
    for (const std::string& name : SplitList(outer_enabled)) {
      if (!Contains(new_enabled, name) && !Contains(new_disabled, name))
        enabled.push_back(name);
    }
    for (const std::string& name : SplitList(outer_disabled)) {
      if (!Contains(new_enabled, name) && !Contains(new_disabled, name))
        disabled.push_back(name);
    }
  }
  auto feature_list = std::make_unique<FeatureList>();
  feature_list->InitializeFromCommandLine(Join(enabled), Join(disabled));
  FeatureList::SetInstance(std::move(feature_list));
}

}  // namespace base::test
