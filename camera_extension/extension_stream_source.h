// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_EXTENSION_STREAM_SOURCE_H_
#define CAMERA_EXTENSION_EXTENSION_STREAM_SOURCE_H_

// The source behind the camera stream that other applications read: it
// offers exactly one format, answers the stream's properties and forwards
// its clients' start and stop to the device source, which paces the stream.
// Its format and frame duration change only through updateProducerFormat.
//
// Guarantees: every client is authorised; an active format index other
// than 0 is refused with 'nope'; a frame duration written by a client is
// ignored.
// Threading: protocol calls on the platform's thread; updateProducerFormat
// on the device source's timer queue; frameDuration() anywhere.
// `propertyLock` is never held while another lock is taken.
// Ownership: made (shared) by the device source, which holds the current
// one; owns its stream.

#include <memory>
#include <string>
#include <vector>

#include "base/synchronization/lock.h"
#include "camera_extension/cmio/device.h"
#include "camera_extension/cmio/stream.h"
#include "camera_extension/cmio/stream_source.h"

namespace orvo_vcam {

class ExtensionDeviceSource;

class ExtensionStreamSource : public cmio::StreamSource,
                              public std::enable_shared_from_this<ExtensionStreamSource> {
 public:
  static std::shared_ptr<ExtensionStreamSource> Create(const std::string& localizedName,
                                                       const std::string& streamID,
                                                       const cmio::StreamFormat& streamFormat,
                                                       cmio::Time frameDuration,
                                                       scoped_refptr<cmio::Device> device);
  ~ExtensionStreamSource() override;

  const scoped_refptr<cmio::Stream>& stream() const { return stream_; }
  cmio::Time frameDuration();
  void updateProducerFormat(const cmio::StreamFormat& streamFormat, cmio::Time frameDuration);

  // cmio::StreamSource:
  std::vector<cmio::StreamFormat> Formats() override;
  cmio::PropertySet AvailableProperties() override;
  cmio::StreamProperties StreamPropertiesFor(const cmio::PropertySet& properties) override;
  base::expected<void, cmio::Error> SetStreamProperties(
      const cmio::StreamProperties& properties) override;
  bool AuthorizedToStartStream(cmio::Client* client) override;
  base::expected<void, cmio::Error> StartStream() override;
  base::expected<void, cmio::Error> StopStream() override;

 private:
  ExtensionStreamSource(const cmio::StreamFormat& streamFormat, cmio::Time frameDuration,
                        scoped_refptr<cmio::Device> device);
  std::shared_ptr<ExtensionDeviceSource> deviceSource();

  scoped_refptr<cmio::Stream> stream_;
  const scoped_refptr<cmio::Device> device_;
  base::Lock propertyLock;
  cmio::StreamFormat _streamFormat;  // Guarded by propertyLock.
  cmio::Time _frameDuration;         // Guarded by propertyLock.
};

}  // namespace orvo_vcam

#endif  // CAMERA_EXTENSION_EXTENSION_STREAM_SOURCE_H_
