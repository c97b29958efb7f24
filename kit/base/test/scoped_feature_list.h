// Copyright Orvo Studio authors.
#ifndef BASE_TEST_SCOPED_FEATURE_LIST_H_
#define BASE_TEST_SCOPED_FEATURE_LIST_H_

// Overrides features for the lifetime of the object, in tests.
//
//   base::test::ScopedFeatureList features;
//   features.InitWithFeatures({kFoo}, {kEnableCrashpad});
//
// Installs a FeatureList holding the new overrides plus every override of
// the list installed before (the new ones win), and puts the previous list
// back on destruction. Scopes nest: an inner one starts from the outer one's
// state and restores it. They must end in the reverse order of their Init
// (checked).
//
// Threading: the test's main thread, while no other thread asks for
// features.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/feature_list.h"

namespace base::test {

using FeatureRef = std::reference_wrapper<const Feature>;

class ScopedFeatureList {
 public:
  ScopedFeatureList();
  // Same as InitAndEnableFeature(enable_feature).
  explicit ScopedFeatureList(const Feature& enable_feature);
  ScopedFeatureList(const ScopedFeatureList&) = delete;
  ScopedFeatureList& operator=(const ScopedFeatureList&) = delete;
  ~ScopedFeatureList();

  // Each Init* may be called once per object (until Reset()).
  void InitAndEnableFeature(const Feature& feature);
  void InitAndDisableFeature(const Feature& feature);
  void InitWithFeatureState(const Feature& feature, bool enabled);
  void InitWithFeatures(const std::vector<FeatureRef>& enabled_features,
                        const std::vector<FeatureRef>& disabled_features);
  // Lists in the form of --enable-features and --disable-features.
  void InitFromCommandLine(std::string_view enable_features, std::string_view disable_features);
  // An instance without any override, the outer ones included: every feature
  // at its default.
  void InitWithEmptyFeatureAndFieldTrialLists();
  // No instance at all, as before start-up initialises one.
  void InitWithNullFeatureAndFieldTrialLists();

  // Restores the previous state now; the object may then be initialised again.
  void Reset();

 private:
  enum class Merge { kKeepExisting, kReplaceExisting };
  void InitWithLists(std::vector<std::string> enabled,
                     std::vector<std::string> disabled,
                     Merge merge);
  void BeginScope();

  bool init_called_ = false;
  std::unique_ptr<FeatureList> original_feature_list_;
  ScopedFeatureList* outer_scope_ = nullptr;
};

}  // namespace base::test

#endif  // BASE_TEST_SCOPED_FEATURE_LIST_H_
