// Copyright Orvo Studio authors.
#ifndef COMPONENTS_PREFS_JSON_PREF_STORE_H_
#define COMPONENTS_PREFS_JSON_PREF_STORE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files/file_path.h"
#include "base/files/important_file_writer.h"
#include "base/memory/scoped_refptr.h"
#include "base/sequence_checker.h"
#include "base/task/sequenced_task_runner.h"
#include "base/values.h"
#include "components/prefs/persistent_pref_store.h"

// A preference store kept in one JSON file: an object whose members are the
// preferences (a dotted name is a nested member). The file is read once,
// synchronously, by ReadPrefs(); changes are written back in the background,
// batched by the file writer's commit interval (10 s), as compact JSON with
// sorted keys, through an atomic replace, so a crash leaves the old file or
// the new one, never a mixture. Written files are mode 0600.
//
// A file that exists but cannot be used is never overwritten:
// - a file that is not JSON, or not a JSON object, is renamed aside
//   ("<name>.bad"; when that exists already, "<name>.bad.2", "<name>.bad.3",
//   ...) and the store starts empty, so the registered defaults apply and the
//   next write makes a fresh file; the set-aside file is kept for the user;
// - a file that cannot be read (permissions, a directory, ...) or cannot be
//   set aside makes the store read-only for the run: changes live in memory.
// Preference read filters are not supported: the second constructor
// argument only keeps the usual call shape and must be null.
//
// Threading: created, used and destroyed on one sequence (the owner's); the
// disk writes run on `file_task_runner`, which may block and, by default,
// blocks shutdown so a write in progress finishes before the process exits.
// Ownership: reference-counted. Destroying the store starts any write that
// is still waiting, so nothing set before is lost.
class JsonPrefStore final : public PersistentPrefStore,
                            public base::ImportantFileWriter::DataSerializer {
 public:
  // A sequence of the thread pool that may block and blocks shutdown: the
  // runner the store uses when none is given.
  static scoped_refptr<base::SequencedTaskRunner> CreateDefaultFileTaskRunner();

  explicit JsonPrefStore(const base::FilePath& pref_filename,
                         std::nullptr_t pref_filter = nullptr,
                         scoped_refptr<base::SequencedTaskRunner> file_task_runner = nullptr,
                         bool read_only = false);

  // PrefStore:
  void AddObserver(PrefStore::Observer* observer) override;
  void RemoveObserver(PrefStore::Observer* observer) override;
  bool HasObservers() const override;
  bool IsInitializationComplete() const override;
  bool GetValue(std::string_view key, const base::Value** result) const override;
  base::Value::Dict GetValues() const override;

  // WriteablePrefStore:
  void SetValue(std::string_view key, base::Value value, uint32_t flags) override;
  void RemoveValue(std::string_view key, uint32_t flags) override;
  bool GetMutableValue(std::string_view key, base::Value** result) override;
  void ReportValueChanged(std::string_view key, uint32_t flags) override;
  void SetValueSilently(std::string_view key, base::Value value, uint32_t flags) override;

  // PersistentPrefStore:
  PrefReadError GetReadError() const override;
  bool ReadOnly() const override;
  PrefReadError ReadPrefs() override;
  void CommitPendingWrite(
      base::OnceClosure reply_callback = base::OnceClosure(),
      base::OnceClosure synchronous_done_callback = base::OnceClosure()) override;
  void SchedulePendingLossyWrites() override;

  // Like CommitPendingWrite(), and tells `done` on this sequence, after the
  // write, whether the file now holds these preferences: false when the
  // write failed or the store is read-only. With nothing waiting to be
  // written, `done` gets true (the file already holds them) as a posted task.
  void CommitPendingWriteReportingResult(base::OnceCallback<void(bool success)> done);

  // Where an unusable file was moved by ReadPrefs(); empty when none was.
  const base::FilePath& set_aside_path() const { return set_aside_path_; }

  const base::FilePath& path() const { return path_; }

 private:
  ~JsonPrefStore() override;

  // base::ImportantFileWriter::DataSerializer:
  std::optional<std::string> SerializeData() override;

  // Reads and parses the file; `*prefs` is set on success.
  PrefReadError ReadFile(base::Value::Dict* prefs);
  // Moves the unusable file aside; false when it could not be moved.
  bool SetAside(bool* earlier_bad_file_existed);
  void ScheduleWrite(uint32_t flags);
  void NotifyObservers(std::string_view key);
  bool HasObserver(PrefStore::Observer* observer) const;

  const base::FilePath path_;
  const scoped_refptr<base::SequencedTaskRunner> file_task_runner_;
  base::Value::Dict prefs_;
  bool read_only_;
  base::ImportantFileWriter writer_;
  std::vector<PrefStore::Observer*> observers_;  // Not owned.
  bool initialized_ = false;
  PrefReadError read_error_ = PREF_READ_ERROR_NONE;
  bool pending_lossy_write_ = false;
  base::FilePath set_aside_path_;

  SEQUENCE_CHECKER(sequence_checker_);
};

#endif  // COMPONENTS_PREFS_JSON_PREF_STORE_H_
