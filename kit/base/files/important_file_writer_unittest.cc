// Copyright Orvo Studio authors.
#include "base/files/important_file_writer.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/files/file_enumerator.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/functional/bind.h"
#include "base/task/sequenced_task_runner.h"
#include "base/test/task_environment.h"
#include "base/timer/timer.h"

namespace base {
namespace {

// Every entry of `dir`, so a test can tell that no temporary was left.
std::vector<std::string> Entries(const FilePath& dir) {
  std::vector<std::string> names;
  FileEnumerator enumerator(dir, false,
                            FileEnumerator::FILES | FileEnumerator::DIRECTORIES |
                                FileEnumerator::SHOW_SYM_LINKS);
  for (FilePath p = enumerator.Next(); !p.empty(); p = enumerator.Next()) {
    names.push_back(p.BaseName().value());
  }
  return names;
}

class ImportantFileWriterTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.CreateUniqueTempDir());
    file_ = temp_dir_.GetPath().Append("state.json");
  }

  std::string Read(const FilePath& path) {
    std::string contents;
    EXPECT_TRUE(ReadFileToString(path, &contents));
    return contents;
  }

  ScopedTempDir temp_dir_;
  FilePath file_;
};

TEST_F(ImportantFileWriterTest, CreatesAndReplacesFilesWithNoTemporaryLeft) {
  EXPECT_TRUE(ImportantFileWriter::WriteFileAtomically(file_, "first"));
  EXPECT_EQ(Read(file_), "first");
  int mode = 0;
  ASSERT_TRUE(GetPosixFilePermissions(file_, &mode));
  EXPECT_EQ(mode, 0600);

  EXPECT_TRUE(ImportantFileWriter::WriteFileAtomically(file_, "second, longer", "Prefs"));
  EXPECT_EQ(Read(file_), "second, longer");
  EXPECT_TRUE(ImportantFileWriter::WriteFileAtomically(file_, ""));
  EXPECT_EQ(Read(file_), "");
  EXPECT_EQ(Entries(temp_dir_.GetPath()), std::vector<std::string>{"state.json"});
}

TEST_F(ImportantFileWriterTest, AFailedReplaceLeavesTheOldContentsAndNoTemporary) {
  // The temporary cannot be made: the directory does not exist.
  EXPECT_FALSE(ImportantFileWriter::WriteFileAtomically(
      temp_dir_.GetPath().Append("missing/state.json"), "data"));

  // The rename fails: the target is a non-empty directory, which stays.
  const FilePath dir_target = temp_dir_.GetPath().Append("dir");
  ASSERT_TRUE(CreateDirectory(dir_target));
  ASSERT_TRUE(WriteFile(dir_target.Append("inner"), "keep"));
  EXPECT_FALSE(ImportantFileWriter::WriteFileAtomically(dir_target, "data"));
  EXPECT_EQ(Read(dir_target.Append("inner")), "keep");

  EXPECT_EQ(Entries(temp_dir_.GetPath()), std::vector<std::string>{"dir"});
}

// The disk fills up in the middle of the write, simulated with a file-size
// limit in a child process (exit codes: 0 all well, 1 the write claimed
// success, 2 the old file changed, 3 a temporary was left).
TEST_F(ImportantFileWriterTest, AWriteThatRunsOutOfSpaceKeepsTheOldFile) {
  auto write_beyond_limit = [this]() {
    // The child runs its own SetUp, so it cleans its own directory up.
    auto finish = [this](int code) {
      (void)temp_dir_.Delete();
      _exit(code);
    };
    if (!ImportantFileWriter::WriteFileAtomically(file_, "old")) finish(4);
    signal(SIGXFSZ, SIG_IGN);  // The limit then gives EFBIG instead of a signal.
    const rlimit limit = {1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    if (ImportantFileWriter::WriteFileAtomically(file_, std::string(64 * 1024, 'x'))) finish(1);
    std::string contents;
    if (!ReadFileToString(file_, &contents) || contents != "old") finish(2);
    if (Entries(temp_dir_.GetPath()) != std::vector<std::string>{"state.json"}) finish(3);
    finish(0);
  };
  EXPECT_EXIT(write_beyond_limit(), testing::ExitedWithCode(0), "");
}

TEST_F(ImportantFileWriterTest, ReplacesALinkRatherThanWritingThroughIt) {
  const FilePath elsewhere = temp_dir_.GetPath().Append("elsewhere");
  ASSERT_TRUE(WriteFile(elsewhere, "untouched"));
  ASSERT_TRUE(CreateSymbolicLink(elsewhere, file_));
  EXPECT_TRUE(ImportantFileWriter::WriteFileAtomically(file_, "new"));
  EXPECT_FALSE(IsLink(file_));
  EXPECT_EQ(Read(file_), "new");
  EXPECT_EQ(Read(elsewhere), "untouched");
}

// Hands out the data of a scheduled write and counts how often it is asked.
class TestSerializer : public ImportantFileWriter::DataSerializer {
 public:
  std::optional<std::string> SerializeData() override {
    ++calls_;
    return data_;
  }
  void set_data(std::optional<std::string> data) { data_ = std::move(data); }
  int calls() const { return calls_; }

 private:
  std::optional<std::string> data_ = std::string("serialized");
  int calls_ = 0;
};

class TestBackgroundSerializer : public ImportantFileWriter::BackgroundDataSerializer {
 public:
  explicit TestBackgroundSerializer(std::string data) : data_(std::move(data)) {}
  ImportantFileWriter::BackgroundDataProducerCallback
  GetSerializedDataProducerForBackgroundSequence() override {
    return BindOnce(
        [](std::string data, bool* ran_on_writer_sequence) -> std::optional<std::string> {
          *ran_on_writer_sequence = true;
          return data;
        },
        data_, &produced_);
  }
  bool produced() const { return produced_; }

 private:
  std::string data_;
  bool produced_ = false;
};

// Scheduling, with mock time: the writes run on the main thread's task
// runner, so RunUntilIdle() means "the write has happened".
class ImportantFileWriterSchedulingTest : public ImportantFileWriterTest {
 protected:
  static constexpr TimeDelta kInterval = Seconds(10);

  std::unique_ptr<ImportantFileWriter> MakeWriter() {
    return std::make_unique<ImportantFileWriter>(file_, SequencedTaskRunner::GetCurrentDefault(),
                                                 kInterval, "Test");
  }

  test::TaskEnvironment task_environment_{test::TaskEnvironment::TimeSource::MOCK_TIME};
};

TEST_F(ImportantFileWriterSchedulingTest, WriteNowWritesOnTheTaskRunnerBetweenTheCallbacks) {
  auto writer = MakeWriter();
  std::vector<std::string> events;
  writer->RegisterOnNextWriteCallbacks(
      BindOnce([](std::vector<std::string>* e, FilePath path) {
        e->push_back(PathExists(path) ? "before:exists" : "before:absent");
      }, &events, file_),
      BindOnce([](std::vector<std::string>* e, bool ok) {
        e->push_back(ok ? "after:ok" : "after:failed");
      }, &events));
  writer->WriteNow("now");
  EXPECT_FALSE(PathExists(file_)) << "WriteNow only posts";
  task_environment_.RunUntilIdle();
  EXPECT_EQ(Read(file_), "now");
  EXPECT_EQ(events, (std::vector<std::string>{"before:absent", "after:ok"}));

  // The callbacks were for one write only.
  writer->WriteNow("again");
  task_environment_.RunUntilIdle();
  EXPECT_EQ(Read(file_), "again");
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(ImportantFileWriterSchedulingTest, ScheduledWritesAreBatchedOncePerInterval) {
  auto writer = MakeWriter();
  TestSerializer serializer;
  writer->ScheduleWrite(&serializer);
  EXPECT_TRUE(writer->HasPendingWrite());

  task_environment_.FastForwardBy(kInterval - Milliseconds(1));
  serializer.set_data("latest");
  writer->ScheduleWrite(&serializer);  // Rides along; does not restart the interval.
  EXPECT_EQ(serializer.calls(), 0);
  EXPECT_FALSE(PathExists(file_));

  task_environment_.FastForwardBy(Milliseconds(1));
  EXPECT_EQ(serializer.calls(), 1);
  EXPECT_FALSE(writer->HasPendingWrite());
  task_environment_.RunUntilIdle();
  EXPECT_EQ(Read(file_), "latest");

  task_environment_.FastForwardBy(kInterval * 3);
  EXPECT_EQ(serializer.calls(), 1) << "no change, no write";
}

TEST_F(ImportantFileWriterSchedulingTest, NothingToSerializeKeepsTheOldFile) {
  ASSERT_TRUE(ImportantFileWriter::WriteFileAtomically(file_, "old"));
  auto writer = MakeWriter();
  TestSerializer serializer;
  serializer.set_data(std::nullopt);
  writer->ScheduleWrite(&serializer);
  task_environment_.FastForwardBy(kInterval);
  task_environment_.RunUntilIdle();
  EXPECT_EQ(serializer.calls(), 1);
  EXPECT_FALSE(writer->HasPendingWrite());
  EXPECT_EQ(Read(file_), "old");
}

TEST_F(ImportantFileWriterSchedulingTest, DoScheduledWriteAndWriteNowEndTheWait) {
  auto writer = MakeWriter();
  TestSerializer serializer;
  writer->ScheduleWrite(&serializer);
  writer->DoScheduledWrite();  // As an owner does before going away.
  EXPECT_FALSE(writer->HasPendingWrite());
  task_environment_.RunUntilIdle();
  EXPECT_EQ(Read(file_), "serialized");

  writer->ScheduleWrite(&serializer);
  writer->WriteNow("direct");  // Replaces the scheduled write.
  EXPECT_FALSE(writer->HasPendingWrite());
  task_environment_.FastForwardBy(kInterval * 2);
  EXPECT_EQ(serializer.calls(), 1);
  EXPECT_EQ(Read(file_), "direct");
}

TEST_F(ImportantFileWriterSchedulingTest, BackgroundSerializersProduceOnTheWriterSequence) {
  auto writer = MakeWriter();
  TestBackgroundSerializer serializer("from the background");
  writer->ScheduleWriteWithBackgroundDataSerializer(&serializer);
  task_environment_.FastForwardBy(kInterval);
  task_environment_.RunUntilIdle();
  EXPECT_TRUE(serializer.produced());
  EXPECT_EQ(Read(file_), "from the background");
}

TEST_F(ImportantFileWriterSchedulingTest, AFailedWriteIsReportedToTheAfterCallback) {
  ImportantFileWriter writer(temp_dir_.GetPath().Append("missing/file"),
                             SequencedTaskRunner::GetCurrentDefault());
  EXPECT_EQ(writer.commit_interval(), ImportantFileWriter::kDefaultCommitInterval);
  std::optional<bool> result;
  writer.RegisterOnNextWriteCallbacks(
      OnceClosure(), BindOnce([](std::optional<bool>* r, bool ok) { *r = ok; }, &result));
  writer.WriteNow("lost");
  task_environment_.RunUntilIdle();
  EXPECT_EQ(result, std::optional<bool>(false));
}

TEST_F(ImportantFileWriterSchedulingTest, ATestTimerDecidesWhenTheScheduledWriteHappens) {
  OneShotTimer timer;  // Outlives the writer, which uses it until the end.
  auto writer = MakeWriter();
  writer->SetTimerForTesting(&timer);
  TestSerializer serializer;
  writer->ScheduleWrite(&serializer);
  EXPECT_TRUE(timer.IsRunning());
  timer.FireNow();
  task_environment_.RunUntilIdle();
  EXPECT_EQ(Read(file_), "serialized");
  EXPECT_FALSE(writer->HasPendingWrite());
}

}  // namespace
}  // namespace base
