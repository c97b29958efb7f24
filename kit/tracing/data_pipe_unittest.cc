// Copyright Orvo Studio authors.
#include "tracing/data_pipe.h"

#include <string>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/run_loop.h"
#include "base/task/thread_pool.h"
#include "base/test/task_environment.h"
#include "tracing/data_pipe_consumer.h"
#include "tracing/data_pipe_drainer.h"
#include "tracing/data_pipe_producer.h"
#include "tracing/test/collecting_drainer_client.h"

namespace tracing {
namespace {

using Collector = test::CollectingDrainerClient;

class DataPipeTest : public testing::Test {
 protected:
  base::test::TaskEnvironment task_environment_;
};

TEST_F(DataPipeTest, PiecesArriveInOrderAndTheEndOnce) {
  DataPipeProducer producer;
  DataPipeConsumer consumer;
  ASSERT_TRUE(DataPipe::Create(DataPipe::kCapacity, &producer, &consumer));
  Collector collector;
  DataPipeDrainer drainer(&collector, std::move(consumer));
  base::RunLoop loop;
  collector.quit = loop.QuitClosure();
  base::ThreadPool::PostTask(FROM_HERE, base::BindOnce(
                                            [](DataPipeProducer producer) {
                                              for (int i = 0; i < 100; ++i)
                                                producer.Write(std::to_string(i) + ";");
                                            },
                                            std::move(producer)));
  loop.Run();
  std::string expected;
  for (int i = 0; i < 100; ++i)
    expected += std::to_string(i) + ";";
  EXPECT_EQ(collector.text, expected);
  EXPECT_EQ(collector.completions, 1);
}

TEST_F(DataPipeTest, AFullPipeHoldsTheWriterUntilTheReaderCatchesUp) {
  DataPipeProducer producer;
  DataPipeConsumer consumer;
  ASSERT_TRUE(DataPipe::Create(/*capacity=*/8, &producer, &consumer));
  Collector collector;
  DataPipeDrainer drainer(&collector, std::move(consumer));
  base::RunLoop loop;
  collector.quit = loop.QuitClosure();
  base::ThreadPool::PostTask(FROM_HERE, {base::MayBlock()},
                             base::BindOnce(
                                 [](DataPipeProducer producer) {
                                   for (int i = 0; i < 50; ++i)
                                     producer.Write("abcdef");
                                 },
                                 std::move(producer)));
  loop.Run();
  EXPECT_EQ(collector.text.size(), 300u);
  EXPECT_EQ(collector.pieces, 50);
}

TEST_F(DataPipeTest, WritingAfterTheReaderLeftFails) {
  DataPipeProducer producer;
  DataPipeConsumer consumer;
  ASSERT_TRUE(DataPipe::Create(DataPipe::kCapacity, &producer, &consumer));
  consumer.reset();
  EXPECT_FALSE(producer.Write("lost"));
  EXPECT_FALSE(DataPipe::Create(0, &producer, &consumer));
}

}  // namespace
}  // namespace tracing
