// Copyright Orvo Studio authors.
#include "base/files/important_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <utility>

#include "base/check.h"
#include "base/files/file.h"
#include "base/files/file_util.h"
#include "base/functional/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/posix/eintr_wrapper.h"

namespace base {

namespace {

// Removes the temporary file on every failure path, keeping the caller's
// errno for its report.
void DeleteTmpFile(const FilePath& tmp_file_path) {
  const int saved_errno = errno;
  DeleteFile(tmp_file_path);
  errno = saved_errno;
}

// Flushes the directory entry of a rename, so the new name survives a crash.
// Failure is not reported: the data itself is safe, and some file systems
// refuse fsync on directories.
void FlushDirectory(const FilePath& dir) {
  const int fd = HANDLE_EINTR(open(dir.value().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd < 0) return;
  HANDLE_EINTR(fsync(fd));
  IGNORE_EINTR(close(fd));
}

}  // namespace

// static
bool ImportantFileWriter::WriteFileAtomically(const FilePath& path,
                                              std::string_view data,
                                              std::string_view /*histogram_suffix*/) {
  // File::Write takes an int count.
  if (data.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    errno = EFBIG;
    return false;
  }

  const FilePath dir = path.DirName();
  FilePath tmp_file_path;
  File tmp_file = CreateAndOpenTemporaryFileInDir(dir, &tmp_file_path);
  if (!tmp_file.IsValid()) {
    PLOG(WARNING) << "Could not create a temporary file to update " << path;
    return false;
  }

  const int data_length = static_cast<int>(data.size());
  const int bytes_written = tmp_file.Write(0, data.data(), data_length);
  if (bytes_written < data_length) {
    if (bytes_written >= 0) errno = ENOSPC;  // A short write: the disk is full.
    PLOG(WARNING) << "Could not write the temporary file for " << path;
    tmp_file.Close();
    DeleteTmpFile(tmp_file_path);
    return false;
  }

  // fsync, not just fdatasync: the size must be on disk before the rename.
  if (HANDLE_EINTR(fsync(tmp_file.GetPlatformFile())) != 0) {
    PLOG(WARNING) << "Could not flush the temporary file for " << path;
    tmp_file.Close();
    DeleteTmpFile(tmp_file_path);
    return false;
  }
  tmp_file.Close();

  File::Error replace_file_error = File::FILE_OK;
  if (!ReplaceFile(tmp_file_path, path, &replace_file_error)) {
    PLOG(WARNING) << "Could not move the temporary file over " << path;
    DeleteTmpFile(tmp_file_path);
    return false;
  }

  FlushDirectory(dir);
  return true;
}

namespace {

// Runs on the writer's task runner: produces the data (when it comes as a
// producer), then writes it between the two callbacks.
void ProduceAndWriteStringToFileAtomically(
    const FilePath& path,
    ImportantFileWriter::BackgroundDataProducerCallback data_producer,
    OnceClosure before_write_callback,
    OnceCallback<void(bool success)> after_write_callback,
    const std::string& histogram_suffix) {
  std::optional<std::string> data = std::move(data_producer).Run();
  if (before_write_callback) std::move(before_write_callback).Run();
  // Nothing to write counts as a failed write: the old file stays.
  const bool result =
      data && ImportantFileWriter::WriteFileAtomically(path, *data, histogram_suffix);
  if (after_write_callback) std::move(after_write_callback).Run(result);
}

}  // namespace

ImportantFileWriter::ImportantFileWriter(const FilePath& path,
                                         scoped_refptr<SequencedTaskRunner> task_runner,
                                         std::string_view histogram_suffix)
    : ImportantFileWriter(path, std::move(task_runner), kDefaultCommitInterval,
                          histogram_suffix) {}

ImportantFileWriter::ImportantFileWriter(const FilePath& path,
                                         scoped_refptr<SequencedTaskRunner> task_runner,
                                         TimeDelta interval,
                                         std::string_view histogram_suffix)
    : path_(path),
      task_runner_(std::move(task_runner)),
      commit_interval_(interval),
      histogram_suffix_(histogram_suffix) {
  CHECK(task_runner_);
}

ImportantFileWriter::~ImportantFileWriter() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  // The serializer is usually the owner, half destroyed by now: it cannot be
  // asked for data any more, so a scheduled write here would be lost.
  DCHECK(!HasPendingWrite()) << "ImportantFileWriter destroyed with a scheduled write for "
                             << path_;
}

bool ImportantFileWriter::HasPendingWrite() const {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  return timer().IsRunning();
}

void ImportantFileWriter::WriteNow(std::string data) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  WriteNowWithBackgroundDataProducer(BindOnce(
      [](std::string data) -> std::optional<std::string> { return data; },
      std::move(data)));
}

void ImportantFileWriter::WriteNowWithBackgroundDataProducer(
    BackgroundDataProducerCallback background_producer) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  OnceClosure task = BindOnce(&ProduceAndWriteStringToFileAtomically, path_,
                              std::move(background_producer),
                              std::move(before_next_write_callback_),
                              std::move(after_next_write_callback_), histogram_suffix_);
  task_runner_->PostTask(FROM_HERE, std::move(task));
  ClearPendingWrite();
}

void ImportantFileWriter::ScheduleWrite(DataSerializer* serializer) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK(serializer);
  serializer_ = serializer;
  background_data_serializer_ = nullptr;
  if (!timer().IsRunning()) {
    // Unretained: the timer belongs to this object (or, in tests, is stopped
    // by ClearPendingWrite before this goes).
    timer().Start(FROM_HERE, commit_interval_,
                  BindOnce(&ImportantFileWriter::DoScheduledWrite, Unretained(this)));
  }
}

void ImportantFileWriter::ScheduleWriteWithBackgroundDataSerializer(
    BackgroundDataSerializer* serializer) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK(serializer);
  background_data_serializer_ = serializer;
  serializer_ = nullptr;
  if (!timer().IsRunning()) {
    timer().Start(FROM_HERE, commit_interval_,
                  BindOnce(&ImportantFileWriter::DoScheduledWrite, Unretained(this)));
  }
}

void ImportantFileWriter::DoScheduledWrite() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (serializer_) {
    std::optional<std::string> data = serializer_->SerializeData();
    if (data) {
      WriteNow(std::move(*data));
    } else {
      // The serializer had nothing valid to give: keep the old file.
      ClearPendingWrite();
    }
    return;
  }
  if (background_data_serializer_) {
    WriteNowWithBackgroundDataProducer(
        background_data_serializer_->GetSerializedDataProducerForBackgroundSequence());
    return;
  }
  ClearPendingWrite();
}

void ImportantFileWriter::RegisterOnNextWriteCallbacks(
    OnceClosure before_next_write_callback,
    OnceCallback<void(bool success)> after_next_write_callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  before_next_write_callback_ = std::move(before_next_write_callback);
  after_next_write_callback_ = std::move(after_next_write_callback);
}

void ImportantFileWriter::SetTimerForTesting(OneShotTimer* timer_override) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  timer_override_ = timer_override;
}

void ImportantFileWriter::ClearPendingWrite() {
  timer().Stop();
  serializer_ = nullptr;
  background_data_serializer_ = nullptr;
}

}  // namespace base
