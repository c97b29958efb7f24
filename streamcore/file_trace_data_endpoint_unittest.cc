// Copyright Orvo Studio authors.
#include "streamcore/file_trace_data_endpoint.h"

#include <sys/stat.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/functional/bind.h"
#include "base/run_loop.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "streamcore/tracing_controller.h"

namespace streamcore {
namespace {

class FileTraceDataEndpointTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp_dir_.CreateUniqueTempDir()); }

  // Sends `chunks` and the end; waits for `done`.
  void Write(const base::FilePath& path, const std::vector<std::string>& chunks) {
    base::RunLoop loop;
    auto endpoint = TracingController::CreateFileEndpoint(path, loop.QuitClosure(),
                                                          base::TaskPriority::USER_BLOCKING);
    for (const std::string& chunk : chunks)
      endpoint->ReceiveTraceChunk(std::make_unique<std::string>(chunk));
    endpoint->ReceivedTraceFinalContents();
    loop.Run();
  }

  static int ModeOf(const base::FilePath& path) {
    struct stat info = {};
    EXPECT_EQ(stat(path.value().c_str(), &info), 0);
    return static_cast<int>(info.st_mode & 0777);
  }

  base::test::TaskEnvironment task_environment_;
  base::ScopedTempDir temp_dir_;
};

TEST_F(FileTraceDataEndpointTest, WritesTheChunksInOrderReadableOnlyByTheUser) {
  const base::FilePath path = temp_dir_.GetPath().Append("trace.json");
  Write(path, {"{\"traceEvents\":[", "", "]}"});
  std::string contents;
  ASSERT_TRUE(base::ReadFileToString(path, &contents));
  EXPECT_EQ(contents, "{\"traceEvents\":[]}");
  EXPECT_EQ(ModeOf(path), 0600);
}

TEST_F(FileTraceDataEndpointTest, ReplacesAnOlderFileAndTakesItsPermissionsAway) {
  const base::FilePath path = temp_dir_.GetPath().Append("trace.json");
  ASSERT_TRUE(base::WriteFile(path, "an older and longer trace"));
  ASSERT_EQ(chmod(path.value().c_str(), 0644), 0);
  Write(path, {"new"});
  std::string contents;
  ASSERT_TRUE(base::ReadFileToString(path, &contents));
  EXPECT_EQ(contents, "new");
  EXPECT_EQ(ModeOf(path), 0600);
}

TEST_F(FileTraceDataEndpointTest, AnEmptyTraceStillMakesAnEmptyFile) {
  const base::FilePath path = temp_dir_.GetPath().Append("empty.json");
  Write(path, {});
  ASSERT_TRUE(base::PathExists(path));
  std::string contents = "x";
  ASSERT_TRUE(base::ReadFileToString(path, &contents));
  EXPECT_TRUE(contents.empty());
}

TEST_F(FileTraceDataEndpointTest, AFileThatCannotBeOpenedIsLoggedAndDoneStillRuns) {
  base::test::ScopedLogCapture log;
  const base::FilePath path = temp_dir_.GetPath().Append("missing").Append("trace.json");
  Write(path, {"a", "b"});  // Returns only once `done` ran.
  EXPECT_EQ(log.CountContaining("Failed to open " + path.value()), 3u);
  EXPECT_FALSE(base::PathExists(path));
}

TEST_F(FileTraceDataEndpointTest, AnEndpointReleasedUnusedMakesNoFile) {
  const base::FilePath path = temp_dir_.GetPath().Append("never.json");
  TracingController::CreateFileEndpoint(path, base::BindOnce([] { ADD_FAILURE(); }),
                                        base::TaskPriority::USER_BLOCKING);
  task_environment_.RunUntilIdle();
  EXPECT_FALSE(base::PathExists(path));
}

}  // namespace
}  // namespace streamcore
