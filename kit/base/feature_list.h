// Copyright Orvo Studio authors.
#ifndef BASE_FEATURE_LIST_H_
#define BASE_FEATURE_LIST_H_

// Named switches for behaviour that can be turned on or off per run with
// `--enable-features=A,B` and `--disable-features=C`, each with a default
// that applies when neither list names it.
//
//   // foo.h
//   BASE_DECLARE_FEATURE(kEnableCrashpad);
//   // foo.cc
//   BASE_FEATURE(kEnableCrashpad, "EnableCrashpad", base::FEATURE_ENABLED_BY_DEFAULT);
//   ...
//   if (base::FeatureList::IsEnabled(kEnableCrashpad)) { ... }
//
// The process has at most one FeatureList instance, made at start-up
// (InitInstance) and never changed afterwards except by tests
// (base/test/scoped_feature_list.h). Before an instance exists IsEnabled()
// answers each feature's default.
//
// List entries may carry the forms "Name<Trial.Group" and
// "Name:param/value/..."; only the name counts here, the rest is accepted and
// ignored. A leading '*' is dropped too. An entry whose name is empty or
// contains characters other than letters, digits, '_', '-' and '.' is
// skipped with a warning in the log. A name on both lists is disabled: the
// disable list is read first and the first override of a name wins. Names
// that no feature in this build carries are kept (they may belong to
// another process) and change nothing here.
//
// Threading: the instance is read-only once installed, so IsEnabled() may be
// called from any thread. Install and replace it only while no other thread
// asks (start-up, or a test's main thread).

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace base {

enum FeatureState {
  FEATURE_DISABLED_BY_DEFAULT,
  FEATURE_ENABLED_BY_DEFAULT,
};

// A feature: a name that must be unique in the process and a default. Define
// it with BASE_FEATURE at namespace scope; it is constant-initialised, so it
// can be used from other static initialisers.
struct Feature {
  constexpr Feature(const char* name, FeatureState default_state)
      : name(name), default_state(default_state) {}
  Feature(const Feature&) = delete;
  Feature& operator=(const Feature&) = delete;

  const char* const name;
  const FeatureState default_state;
};

#define BASE_DECLARE_FEATURE(kFeature) extern constinit const ::base::Feature kFeature
#define BASE_FEATURE(kFeature, name, default_state) \
  constinit const ::base::Feature kFeature(name, default_state)

class FeatureList {
 public:
  enum OverrideState {
    OVERRIDE_USE_DEFAULT,
    OVERRIDE_DISABLE_FEATURE,
    OVERRIDE_ENABLE_FEATURE,
  };
  using FeatureOverrideInfo = std::pair<std::reference_wrapper<const Feature>, OverrideState>;

  FeatureList();
  FeatureList(const FeatureList&) = delete;
  FeatureList& operator=(const FeatureList&) = delete;
  ~FeatureList();

  // Records the overrides of the two comma-separated lists (see above).
  void InitializeFromCommandLine(std::string_view enable_features,
                                 std::string_view disable_features);
  void InitFromCommandLine(std::string_view enable_features, std::string_view disable_features) {
    InitializeFromCommandLine(enable_features, disable_features);
  }
  // Overrides set by code; like the lists, an earlier override of the same
  // name keeps priority.
  void RegisterExtraFeatureOverrides(const std::vector<FeatureOverrideInfo>& extra_overrides);

  // Whether any override names `feature_name`.
  bool IsFeatureOverridden(std::string_view feature_name) const;
  // Whether the lists gave `feature_name` exactly `state`.
  bool IsFeatureOverriddenFromCommandLine(std::string_view feature_name, OverrideState state) const;

  // The overrides as two comma-separated lists of names, sorted by name; the
  // lists InitializeFromCommandLine() reads back to the same overrides.
  void GetFeatureOverrides(std::string* enable_overrides, std::string* disable_overrides) const;

  // Splits a list at commas, trimming blanks and dropping empty entries.
  static std::vector<std::string_view> SplitFeatureListString(std::string_view input);

  // Whether `feature` is on in this process: the override of the installed
  // instance, else its default.
  static bool IsEnabled(const Feature& feature);
  // The override of the installed instance, if there is one.
  static std::optional<bool> GetStateIfOverridden(const Feature& feature);

  // Makes a new instance from the lists and the extra overrides and installs
  // it, unless one is installed already. Returns whether it installed one.
  static bool InitInstance(std::string_view enable_features,
                           std::string_view disable_features,
                           const std::vector<FeatureOverrideInfo>& extra_overrides = {});

  // The installed instance, or null.
  static FeatureList* GetInstance();
  // Installs `instance`; there must not be one already.
  static void SetInstance(std::unique_ptr<FeatureList> instance);
  // Removes and returns the installed instance (null when there is none).
  static std::unique_ptr<FeatureList> ClearInstanceForTesting();
  // Installs an instance taken by ClearInstanceForTesting(), replacing
  // (and destroying) whatever is installed now; null leaves none installed.
  static void RestoreInstanceForTesting(std::unique_ptr<FeatureList> instance);

 private:
  // Name to override; sorted, so GetFeatureOverrides() lists names in order.
  using OverrideMap = std::map<std::string, OverrideState, std::less<>>;

  void RegisterOverridesFromList(std::string_view list, OverrideState state);
  void RegisterOverride(std::string_view name, OverrideState state);
  std::optional<bool> GetOverride(const Feature& feature) const;

  OverrideMap overrides_;
};

}  // namespace base

#endif  // BASE_FEATURE_LIST_H_
