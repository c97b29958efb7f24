// Copyright Orvo Studio authors.
#include "components/prefs/json_pref_store.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "base/check.h"
#include "base/files/file_util.h"
#include "base/files/scoped_file.h"
#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/task/bind_post_task.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/posix/eintr_wrapper.h"
#include "base/strings/string_number_conversions.h"
#include "base/task/task_traits.h"
#include "base/task/thread_pool.h"

namespace {

// How many set-aside files of one store may pile up before the store stops
// setting new ones aside (and goes read-only instead). A file that keeps
// breaking at every start would otherwise fill the directory.
constexpr int kMaxSetAsideFiles = 100;

const char* ReadErrorName(PersistentPrefStore::PrefReadError error) {
  switch (error) {
    case PersistentPrefStore::PREF_READ_ERROR_NONE:
      return "none";
    case PersistentPrefStore::PREF_READ_ERROR_JSON_PARSE:
    case PersistentPrefStore::PREF_READ_ERROR_JSON_REPEAT:
      return "not valid JSON";
    case PersistentPrefStore::PREF_READ_ERROR_JSON_TYPE:
      return "not a JSON object";
    case PersistentPrefStore::PREF_READ_ERROR_ACCESS_DENIED:
      return "access denied";
    case PersistentPrefStore::PREF_READ_ERROR_FILE_LOCKED:
      return "locked";
    case PersistentPrefStore::PREF_READ_ERROR_NO_FILE:
      return "no file";
    case PersistentPrefStore::PREF_READ_ERROR_FILE_NOT_SPECIFIED:
      return "no file name";
    case PersistentPrefStore::PREF_READ_ERROR_FILE_OTHER:
    case PersistentPrefStore::PREF_READ_ERROR_MAX_ENUM:
      break;
  }
  return "cannot be read";
}

// Sets `key` like Dict::SetByDottedPath, but replaces a member on the way
// that is not a dictionary: setting a preference must take effect even when
// the file held something else where its parent dictionary belongs.
void SetAtDottedPath(base::Value::Dict& prefs, std::string_view key, base::Value value) {
  base::Value::Dict* dict = &prefs;
  size_t dot;
  while ((dot = key.find('.')) != std::string_view::npos) {
    const std::string_view part = key.substr(0, dot);
    base::Value* next = dict->Find(part);
    if (!next || !next->is_dict())
      next = dict->Set(part, base::Value::Dict());
    dict = &next->GetDict();
    key.remove_prefix(dot + 1);
  }
  dict->Set(key, std::move(value));
}

// Renames `from` to `to` unless `to` exists; never replaces a file.
bool MoveWithoutReplacing(const base::FilePath& from, const base::FilePath& to, bool* to_existed) {
  *to_existed = false;
  if (link(from.value().c_str(), to.value().c_str()) == 0) {
    if (unlink(from.value().c_str()) == 0)
      return true;
    // Both names now hold the file; drop the new one so a retry is clean.
    unlink(to.value().c_str());
    return false;
  }
  if (errno == EEXIST) {
    *to_existed = true;
    return false;
  }
  // File systems without hard links: check, then rename. Only this process
  // writes its store files, so nothing can appear in between.
  if (base::PathExists(to) || base::IsLink(to)) {
    *to_existed = true;
    return false;
  }
  return rename(from.value().c_str(), to.value().c_str()) == 0;
}

}  // namespace

// static
scoped_refptr<base::SequencedTaskRunner> JsonPrefStore::CreateDefaultFileTaskRunner() {
  return base::ThreadPool::CreateSequencedTaskRunner(
      {base::MayBlock(), base::TaskShutdownBehavior::BLOCK_SHUTDOWN});
}

JsonPrefStore::JsonPrefStore(const base::FilePath& pref_filename,
                             std::nullptr_t /*pref_filter*/,
                             scoped_refptr<base::SequencedTaskRunner> file_task_runner,
                             bool read_only)
    : path_(pref_filename),
      file_task_runner_(file_task_runner ? std::move(file_task_runner)
                                         : CreateDefaultFileTaskRunner()),
      read_only_(read_only),
      writer_(pref_filename, file_task_runner_, "Prefs") {}

JsonPrefStore::~JsonPrefStore() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CommitPendingWrite();
}

void JsonPrefStore::AddObserver(PrefStore::Observer* observer) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK(observer);
  if (!HasObserver(observer))
    observers_.push_back(observer);
}

void JsonPrefStore::RemoveObserver(PrefStore::Observer* observer) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  std::erase(observers_, observer);
}

bool JsonPrefStore::HasObservers() const {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  return !observers_.empty();
}

bool JsonPrefStore::IsInitializationComplete() const {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  return initialized_;
}

bool JsonPrefStore::GetValue(std::string_view key, const base::Value** result) const {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  const base::Value* value = prefs_.FindByDottedPath(key);
  if (!value)
    return false;
  if (result)
    *result = value;
  return true;
}

base::Value::Dict JsonPrefStore::GetValues() const {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  return prefs_.Clone();
}

void JsonPrefStore::SetValue(std::string_view key, base::Value value, uint32_t flags) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  const base::Value* old_value = prefs_.FindByDottedPath(key);
  if (old_value && *old_value == value)
    return;
  SetAtDottedPath(prefs_, key, std::move(value));
  ReportValueChanged(key, flags);
}

void JsonPrefStore::RemoveValue(std::string_view key, uint32_t flags) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (prefs_.RemoveByDottedPath(key))
    ReportValueChanged(key, flags);
}

bool JsonPrefStore::GetMutableValue(std::string_view key, base::Value** result) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  base::Value* value = prefs_.FindByDottedPath(key);
  if (!value)
    return false;
  if (result)
    *result = value;
  return true;
}

void JsonPrefStore::ReportValueChanged(std::string_view key, uint32_t flags) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  NotifyObservers(key);
  ScheduleWrite(flags);
}

void JsonPrefStore::SetValueSilently(std::string_view key, base::Value value, uint32_t flags) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  const base::Value* old_value = prefs_.FindByDottedPath(key);
  if (old_value && *old_value == value)
    return;
  SetAtDottedPath(prefs_, key, std::move(value));
  ScheduleWrite(flags);
}

PersistentPrefStore::PrefReadError JsonPrefStore::GetReadError() const {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  return read_error_;
}

bool JsonPrefStore::ReadOnly() const {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  return read_only_;
}

PersistentPrefStore::PrefReadError JsonPrefStore::ReadPrefs() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK(!initialized_) << "ReadPrefs() called twice for " << path_;

  base::Value::Dict prefs;
  read_error_ = ReadFile(&prefs);
  switch (read_error_) {
    case PREF_READ_ERROR_NONE:
      prefs_ = std::move(prefs);
      break;
    case PREF_READ_ERROR_NO_FILE:
      // A first run: the file appears with the first change.
      break;
    case PREF_READ_ERROR_JSON_PARSE:
    case PREF_READ_ERROR_JSON_TYPE: {
      // The user's file is kept under another name; this run starts from the
      // defaults and writes a fresh file.
      bool earlier_bad_file_existed = false;
      if (SetAside(&earlier_bad_file_existed)) {
        LOG(ERROR) << "Preferences file " << path_ << " is " << ReadErrorName(read_error_)
                   << "; it was set aside as " << set_aside_path_ << " and defaults apply";
        if (read_error_ == PREF_READ_ERROR_JSON_PARSE && earlier_bad_file_existed)
          read_error_ = PREF_READ_ERROR_JSON_REPEAT;
      } else {
        LOG(ERROR) << "Preferences file " << path_ << " is " << ReadErrorName(read_error_)
                   << " and could not be set aside; changes are not saved this run";
        read_only_ = true;
      }
      break;
    }
    default:
      // Possibly a passing condition: keep the file as it is and save nothing
      // over it this run.
      LOG(ERROR) << "Preferences file " << path_ << ": " << ReadErrorName(read_error_)
                 << "; defaults apply and changes are not saved this run";
      read_only_ = true;
      break;
  }

  initialized_ = true;
  const std::vector<PrefStore::Observer*> observers = observers_;
  for (PrefStore::Observer* observer : observers) {
    if (HasObserver(observer)) {
      observer->OnInitializationCompleted(read_error_ == PREF_READ_ERROR_NONE ||
                                          read_error_ == PREF_READ_ERROR_NO_FILE);
    }
  }
  return read_error_;
}

void JsonPrefStore::CommitPendingWrite(base::OnceClosure reply_callback,
                                       base::OnceClosure synchronous_done_callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  // Lossy changes are flushed too: a commit means "everything now".
  SchedulePendingLossyWrites();
  if (writer_.HasPendingWrite())
    writer_.DoScheduledWrite();

  // The file sequence runs in order, so a task posted after the write runs
  // once the write is done.
  if (synchronous_done_callback)
    file_task_runner_->PostTask(FROM_HERE, std::move(synchronous_done_callback));
  if (reply_callback) {
    file_task_runner_->PostTaskAndReply(FROM_HERE, base::DoNothing(), std::move(reply_callback));
  }
}

void JsonPrefStore::CommitPendingWriteReportingResult(
    base::OnceCallback<void(bool success)> done) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  SchedulePendingLossyWrites();
  if (read_only_ || !writer_.HasPendingWrite()) {
    // Read-only: nothing reaches the file; else the file is current.
    base::SequencedTaskRunner::GetCurrentDefault()->PostTask(
        FROM_HERE, base::BindOnce(std::move(done), !read_only_));
    return;
  }
  writer_.RegisterOnNextWriteCallbacks(base::OnceClosure(),
                                       base::BindPostTaskToCurrentDefault(std::move(done)));
  writer_.DoScheduledWrite();
}

void JsonPrefStore::SchedulePendingLossyWrites() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (pending_lossy_write_)
    writer_.ScheduleWrite(this);
}

std::optional<std::string> JsonPrefStore::SerializeData() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  pending_lossy_write_ = false;
  std::optional<std::string> json = base::WriteJson(prefs_);
  if (!json)
    LOG(ERROR) << "Preferences for " << path_ << " cannot be written as JSON; the file keeps its "
               << "previous contents";
  return json;
}

PersistentPrefStore::PrefReadError JsonPrefStore::ReadFile(base::Value::Dict* prefs) {
  if (path_.empty())
    return PREF_READ_ERROR_FILE_NOT_SPECIFIED;

  base::ScopedFD fd(HANDLE_EINTR(open(path_.value().c_str(), O_RDONLY | O_CLOEXEC)));
  if (!fd.is_valid()) {
    switch (errno) {
      case ENOENT:
        return PREF_READ_ERROR_NO_FILE;
      case EACCES:
      case EPERM:
        return PREF_READ_ERROR_ACCESS_DENIED;
      default:
        return PREF_READ_ERROR_FILE_OTHER;
    }
  }
  struct stat info;
  if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
    return PREF_READ_ERROR_FILE_OTHER;

  std::string contents;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = HANDLE_EINTR(read(fd.get(), buffer, sizeof(buffer)));
    if (n < 0)
      return PREF_READ_ERROR_FILE_OTHER;
    if (n == 0)
      break;
    contents.append(buffer, static_cast<size_t>(n));
  }

  std::optional<base::Value> value = base::JSONReader::Read(contents);
  if (!value)
    return PREF_READ_ERROR_JSON_PARSE;
  if (!value->is_dict())
    return PREF_READ_ERROR_JSON_TYPE;
  *prefs = std::move(*value).TakeDict();
  return PREF_READ_ERROR_NONE;
}

bool JsonPrefStore::SetAside(bool* earlier_bad_file_existed) {
  *earlier_bad_file_existed = false;
  for (int n = 1; n <= kMaxSetAsideFiles; ++n) {
    std::string suffix = ".bad";
    if (n > 1)
      suffix += "." + base::NumberToString(n);
    const base::FilePath candidate(path_.value() + suffix);
    bool existed = false;
    if (MoveWithoutReplacing(path_, candidate, &existed)) {
      set_aside_path_ = candidate;
      return true;
    }
    if (!existed)
      return false;
    *earlier_bad_file_existed = true;
  }
  return false;
}

void JsonPrefStore::ScheduleWrite(uint32_t flags) {
  if (read_only_)
    return;
  if (flags & LOSSY_PREF_WRITE_FLAG)
    pending_lossy_write_ = true;
  else
    writer_.ScheduleWrite(this);
}

void JsonPrefStore::NotifyObservers(std::string_view key) {
  // A copy: an observer may add or remove observers while being told; one
  // removed meanwhile is not told any more.
  const std::vector<PrefStore::Observer*> observers = observers_;
  for (PrefStore::Observer* observer : observers) {
    if (HasObserver(observer))
      observer->OnPrefValueChanged(key);
  }
}

bool JsonPrefStore::HasObserver(PrefStore::Observer* observer) const {
  return std::find(observers_.begin(), observers_.end(), observer) != observers_.end();
}
