// Copyright Orvo Studio authors.
#ifndef BASE_FILES_IMPORTANT_FILE_WRITER_H_
#define BASE_FILES_IMPORTANT_FILE_WRITER_H_

// Writes files that must never be seen half-written (settings, sessions,
// state): the data goes to a temporary file beside the target, which is
// flushed to disk and then renamed over the target, and the directory is
// flushed so the rename itself survives a power cut.
//
// Two ways to use it:
// - WriteFileAtomically(), a blocking static call;
// - an ImportantFileWriter object that batches frequent changes: callers
//   ScheduleWrite() on every change, and at most one write happens per commit
//   interval (the first change starts the interval; later ones within it ride
//   along), serialised at the end of the interval and written on
//   `task_runner`, a sequence that may block.
//
// Guarantees: after a write, the target holds either its old contents (on
// failure: the temporary is removed and nothing else changed) or all of the
// new ones; a crash at any point leaves one or the other, never a mixture.
// New files are private to the user (mode 0600). Writes posted by one object
// reach the disk in the order they were made (one sequence).
//
// Threading: the object is created, used and destroyed on one sequence (the
// owner's); the disk work runs on `task_runner`. The before/after callbacks
// of RegisterOnNextWriteCallbacks run on `task_runner`.
// Ownership: the owner keeps the object and every DataSerializer passed to
// ScheduleWrite alive until the write is done or the object is gone; the
// object must not be destroyed with a write still scheduled (checked) -
// owners call DoScheduledWrite() first so no change is lost.
//
//   writer_.ScheduleWrite(this);  // `this` implements DataSerializer.
//   ...
//   if (writer_.HasPendingWrite()) writer_.DoScheduledWrite();  // at shutdown

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/files/file_path.h"
#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/sequence_checker.h"
#include "base/task/sequenced_task_runner.h"
#include "base/time/time.h"
#include "base/timer/timer.h"

namespace base {

class ImportantFileWriter {
 public:
  // Produces the data of a scheduled write, on the owner's sequence, when the
  // commit interval ends; nullopt means "nothing to write" (logged by the
  // caller, the old file stays).
  class DataSerializer {
   public:
    virtual std::optional<std::string> SerializeData() = 0;

   protected:
    virtual ~DataSerializer() = default;
  };

  // For data that is costly to serialise: the owner's sequence hands over a
  // callback that produces the data on `task_runner` instead.
  using BackgroundDataProducerCallback = OnceCallback<std::optional<std::string>()>;
  class BackgroundDataSerializer {
   public:
    virtual BackgroundDataProducerCallback GetSerializedDataProducerForBackgroundSequence() = 0;

   protected:
    virtual ~BackgroundDataSerializer() = default;
  };

  // Replaces `path` with `data` atomically, as described above. Returns
  // false, with the old file untouched, when any step fails.
  // `histogram_suffix` names the caller in the write metrics.
  static bool WriteFileAtomically(const FilePath& path,
                                  std::string_view data,
                                  std::string_view histogram_suffix = std::string_view());

  // The default commit interval: long enough to batch a burst of changes,
  // short enough that a crash loses little.
  static constexpr TimeDelta kDefaultCommitInterval = Seconds(10);

  ImportantFileWriter(const FilePath& path,
                      scoped_refptr<SequencedTaskRunner> task_runner,
                      std::string_view histogram_suffix = std::string_view());
  ImportantFileWriter(const FilePath& path,
                      scoped_refptr<SequencedTaskRunner> task_runner,
                      TimeDelta interval,
                      std::string_view histogram_suffix = std::string_view());
  ImportantFileWriter(const ImportantFileWriter&) = delete;
  ImportantFileWriter& operator=(const ImportantFileWriter&) = delete;
  ~ImportantFileWriter();

  const FilePath& path() const { return path_; }

  // Whether a write is scheduled and has not started yet.
  bool HasPendingWrite() const;

  // Posts a write of `data` now (cancelling any scheduled one). Never blocks.
  void WriteNow(std::string data);

  // Schedules a write at the end of the commit interval (see above).
  void ScheduleWrite(DataSerializer* serializer);
  void ScheduleWriteWithBackgroundDataSerializer(BackgroundDataSerializer* serializer);

  // Serialises and posts the scheduled write now.
  void DoScheduledWrite();

  // `before_next_write_callback` runs on `task_runner` just before the next
  // write, `after_next_write_callback` just after it with its result.
  void RegisterOnNextWriteCallbacks(OnceClosure before_next_write_callback,
                                    OnceCallback<void(bool success)> after_next_write_callback);

  TimeDelta commit_interval() const { return commit_interval_; }

  // Uses `timer_override` instead of the built-in timer; not owned, and it
  // must outlive this object.
  void SetTimerForTesting(OneShotTimer* timer_override);

 private:
  OneShotTimer& timer() { return timer_override_ ? *timer_override_ : timer_; }
  const OneShotTimer& timer() const { return timer_override_ ? *timer_override_ : timer_; }

  void WriteNowWithBackgroundDataProducer(BackgroundDataProducerCallback background_producer);
  void ClearPendingWrite();

  OnceClosure before_next_write_callback_;
  OnceCallback<void(bool success)> after_next_write_callback_;

  const FilePath path_;
  const scoped_refptr<SequencedTaskRunner> task_runner_;
  OneShotTimer timer_;
  OneShotTimer* timer_override_ = nullptr;
  // Exactly one of these is set while a write is scheduled. Not owned.
  DataSerializer* serializer_ = nullptr;
  BackgroundDataSerializer* background_data_serializer_ = nullptr;
  const TimeDelta commit_interval_;
  const std::string histogram_suffix_;

  SEQUENCE_CHECKER(sequence_checker_);
};

}  // namespace base

#endif  // BASE_FILES_IMPORTANT_FILE_WRITER_H_
