// Copyright Orvo Studio authors.
#include "camera_extension/test/device_source_test_base.h"

#include "base/functional/bind.h"

namespace orvo_vcam::test {

DeviceSourceTestBase::DeviceSourceTestBase() {
  CreateDeviceSource();
}

DeviceSourceTestBase::~DeviceSourceTestBase() {
  device_source_->device()->SetHost(nullptr);
}

ExtensionDeviceSource::Queues DeviceSourceTestBase::MainThreadQueues() {
  auto main = task_environment_.GetMainThreadTaskRunner();
  return {main, main, main};
}

void DeviceSourceTestBase::CreateDeviceSource() {
  auto made = ExtensionDeviceSource::CreateWithDevice(
      MainThreadQueues(), base::BindOnce(
                              [](scoped_refptr<RefusingDevice>* out,
                                 std::weak_ptr<cmio::DeviceSource> source) {
                                *out = base::MakeRefCounted<RefusingDevice>(
                                    virtualCameraName, virtualCameraDeviceID,
                                    virtualCameraDeviceID, std::move(source));
                                return scoped_refptr<cmio::Device>(*out);
                              },
                              &device_));
  ASSERT_TRUE(made.has_value());
  device_source_ = *made;
  device_source_->device()->SetHost(&host_);
}

uint8_t DeviceSourceTestBase::LumaOf(size_t index) const {
  return host_.sent.at(index).luma_first;
}

void DeviceSourceTestBase::StartCamera() {
  ASSERT_TRUE(camera()->StartStream().has_value());
  task_environment_.RunUntilIdle();
}

}  // namespace orvo_vcam::test
