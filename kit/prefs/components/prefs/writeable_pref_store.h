// Copyright Orvo Studio authors.
#ifndef COMPONENTS_PREFS_WRITEABLE_PREF_STORE_H_
#define COMPONENTS_PREFS_WRITEABLE_PREF_STORE_H_

#include <cstdint>
#include <string_view>

#include "base/values.h"
#include "components/prefs/pref_store.h"

// A preference store that can also be changed. Setting a value equal to the
// stored one changes nothing and tells nobody.
//
// Threading and ownership as PrefStore.
class WriteablePrefStore : public PrefStore {
 public:
  // Flags that say how a change reaches the disk, for stores that have one.
  enum PrefWriteFlags : uint32_t {
    DEFAULT_PREF_WRITE_FLAGS = 0,
    // The change may wait for the next ordinary write, or for
    // SchedulePendingLossyWrites(); losing it in a crash is acceptable.
    LOSSY_PREF_WRITE_FLAG = 1 << 1,
  };

  WriteablePrefStore() = default;

  // Sets `key` to `value` and tells the observers when it changed.
  virtual void SetValue(std::string_view key, base::Value value, uint32_t flags) = 0;

  // Removes `key` and tells the observers when it was there.
  virtual void RemoveValue(std::string_view key, uint32_t flags) = 0;

  // As GetValue(), for changing the value in place; the caller then calls
  // ReportValueChanged().
  virtual bool GetMutableValue(std::string_view key, base::Value** result) = 0;

  // Tells the observers that the value at `key` was changed in place, and
  // has it written.
  virtual void ReportValueChanged(std::string_view key, uint32_t flags) = 0;

  // As SetValue(), without telling the observers (the value is still
  // written).
  virtual void SetValueSilently(std::string_view key, base::Value value, uint32_t flags) = 0;

 protected:
  ~WriteablePrefStore() override = default;
};

#endif  // COMPONENTS_PREFS_WRITEABLE_PREF_STORE_H_
