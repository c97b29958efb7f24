// Copyright Orvo Studio authors.
#include "streamcore/compressed_trace_data_endpoint.h"

#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/memory/ref_counted.h"
#include "base/run_loop.h"
#include "base/strings/stringprintf.h"
#include "base/synchronization/lock.h"
#include "base/test/task_environment.h"
#include "streamcore/test/trace_test_util.h"
#include "streamcore/tracing_controller.h"

namespace streamcore {
namespace {

// Keeps every piece it is given, and whether the end came.
class RecordingEndpoint : public TracingController::TraceDataEndpoint {
 public:
  explicit RecordingEndpoint(base::OnceClosure at_end) : at_end_(std::move(at_end)) {}
  void ReceiveTraceChunk(std::unique_ptr<std::string> chunk) override {
    base::AutoLock hold(lock_);
    pieces_.push_back(std::move(*chunk));
  }
  void ReceivedTraceFinalContents() override {
    base::AutoLock hold(lock_);
    ++ends_;
    std::move(at_end_).Run();
  }
  std::vector<std::string> pieces() const {
    base::AutoLock hold(lock_);
    return pieces_;
  }
  int ends() const {
    base::AutoLock hold(lock_);
    return ends_;
  }

 private:
  ~RecordingEndpoint() override = default;
  mutable base::Lock lock_;
  std::vector<std::string> pieces_;
  int ends_ = 0;
  base::OnceClosure at_end_;
};

class CompressedTraceDataEndpointTest : public testing::TestWithParam<bool> {
 protected:
  base::test::TaskEnvironment task_environment_;
};

TEST_P(CompressedTraceDataEndpointTest, TheGzipStreamInflatesBackToTheTrace) {
  base::RunLoop loop;
  auto sink = base::MakeRefCounted<RecordingEndpoint>(loop.QuitClosure());
  auto endpoint = TracingController::CreateCompressedStringEndpoint(sink, GetParam());
  // Random-looking text compresses poorly, so the output needs several blocks.
  std::string trace;
  uint32_t seed = 1;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245 + 12345;
    trace += base::StringPrintf("{\"ts\":%u},", seed);
  }
  for (size_t at = 0; at < trace.size(); at += 5000)
    endpoint->ReceiveTraceChunk(std::make_unique<std::string>(trace.substr(at, 5000)));
  endpoint->ReceiveTraceChunk(std::make_unique<std::string>());
  endpoint->ReceivedTraceFinalContents();
  loop.Run();

  std::string compressed;
  for (const std::string& piece : sink->pieces()) {
    EXPECT_LE(piece.size(), 16384u);
    EXPECT_FALSE(piece.empty());
    compressed += piece;
  }
  EXPECT_GT(sink->pieces().size(), 2u);
  EXPECT_EQ(compressed.substr(0, 2), "\x1f\x8b");  // The gzip magic.
  EXPECT_EQ(test::Gunzip(compressed), trace);
  EXPECT_EQ(sink->ends(), 1);
}

TEST_P(CompressedTraceDataEndpointTest, AnEmptyTraceIsAnEmptyGzipStream) {
  base::RunLoop loop;
  auto sink = base::MakeRefCounted<RecordingEndpoint>(loop.QuitClosure());
  TracingController::CreateCompressedStringEndpoint(sink, GetParam())
      ->ReceivedTraceFinalContents();
  loop.Run();
  std::string compressed;
  for (const std::string& piece : sink->pieces())
    compressed += piece;
  EXPECT_EQ(test::Gunzip(compressed), "");
  EXPECT_EQ(sink->ends(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothPriorities, CompressedTraceDataEndpointTest, testing::Bool());

}  // namespace
}  // namespace streamcore
