// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_TEST_DEVICE_SOURCE_TEST_BASE_H_
#define CAMERA_EXTENSION_TEST_DEVICE_SOURCE_TEST_BASE_H_

// A device source on mock time with every queue on the test's main thread
// and a FakeStreamHost in front of its device.

#include <gtest/gtest.h>

#include <memory>

#include "base/test/task_environment.h"
#include "camera_extension/extension_device_source.h"
#include "camera_extension/extension_sink_stream_source.h"
#include "camera_extension/extension_stream_source.h"
#include "camera_extension/test/fake_stream_host.h"

namespace orvo_vcam::test {

class DeviceSourceTestBase : public testing::Test {
 protected:
  DeviceSourceTestBase();
  ~DeviceSourceTestBase() override;

  // Makes the device source on a RefusingDevice (kept in `device_`).
  void CreateDeviceSource();
  ExtensionDeviceSource::Queues MainThreadQueues();

  std::shared_ptr<ExtensionStreamSource> camera() { return device_source_->streamSource(); }
  std::shared_ptr<ExtensionSinkStreamSource> sink() { return device_source_->sinkStreamSource(); }
  // Samples sent on the camera stream so far.
  size_t SentCount() const { return host_.sent.size(); }
  // The first luma byte of sample `index` (16 for black).
  uint8_t LumaOf(size_t index) const;
  // Starts the camera stream for one client and runs the first tick.
  void StartCamera();

  base::test::TaskEnvironment task_environment_{
      base::test::TaskEnvironment::TimeSource::MOCK_TIME,
      base::test::TaskEnvironment::ThreadingMode::MAIN_THREAD_ONLY};
  FakeStreamHost host_;
  scoped_refptr<RefusingDevice> device_;
  std::shared_ptr<ExtensionDeviceSource> device_source_;
};

}  // namespace orvo_vcam::test

#endif  // CAMERA_EXTENSION_TEST_DEVICE_SOURCE_TEST_BASE_H_
