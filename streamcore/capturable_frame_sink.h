// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURABLE_FRAME_SINK_H_
#define STREAMCORE_CAPTURABLE_FRAME_SINK_H_

// The fan-out point between the offscreen renderer of the program output and
// every consumer of it (encoder frame sinks, the encoder synchroniser's
// clients, the virtual camera, the screenshot grabber). Consumers attach
// for one frame source with a memory preference, the exact size they want
// and optionally a least interval between frames. On each render tick the
// renderer asks which sizes are due per source and preference, renders one
// frame of each and hands it back; the sink delivers it to every matching
// attachment. It never renders, scales or converts.
//
// Producer, once per tick: StartNewFrameBlock(); for each source with
// clients, RequestedSizes(now, source, kCPU) (and kGPU when rendering on the
// GPU), all with the tick's start time; NotifyFrameReady() for each frame.
//
// Guarantees: RequestedSizes() returns each due size once, ascending by
// width then height. NotifyFrameReady() delivers a fork of the frame
// (shared pixels, own tracker) to every attachment of the same source,
// preference and visible size, due or not. Once DetachCaptureClient()
// returns, the client gets no further frame and none is being delivered.
// Nothing here fails: unknown sources give 0, false or nothing.
//
// Threading: every operation from any thread under one lock.
// Client::OnFrameReady() runs synchronously with that lock held: it must
// return quickly (post the frame to its own sequence) and must not call the
// sink. The lock is the first of the frame path (then the synchroniser's,
// then a synchronised client's own).
//
// Ownership: reference counted (the renderer's reference, those of attached
// consumers and of read-backs in flight). Clients are not owned: whoever
// owns a client detaches it before destroying it, and keeps a reference to
// the sink while attached.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "base/time/time.h"
#include "streamcore/frame_source_id.h"
#include "streamcore/frame_tracker.h"
#include "ui/gfx/geometry/size.h"

namespace streamcore {

class CapturableFrameSink : public base::RefCountedThreadSafe<CapturableFrameSink> {
 public:
  enum class MemoryPreference : int32_t {
    kCPU = 0,  // Pixels in system memory (I420 read-backs).
    kGPU = 1,  // Pixels that stay in GPU memory.
  };

  class Client {
   public:
    virtual ~Client();
    virtual void OnFrameReady(scoped_refptr<TrackedVideoFrame> frame) = 0;
    // Detaches from the sink it is attached to; nothing when detached.
    void Disconnect();

   private:
    friend class CapturableFrameSinkImpl;
    CapturableFrameSink* sink_ = nullptr;  // Written only by the sink, under its lock.
  };

  static scoped_refptr<CapturableFrameSink> Create();

  virtual void StartNewFrameBlock() = 0;
  virtual void NotifyFrameReady(scoped_refptr<TrackedVideoFrame> frame, FrameSourceID source,
                                MemoryPreference preference) = 0;
  virtual uint64_t CaptureClientCount() const = 0;
  virtual uint64_t CaptureClientCount(FrameSourceID source) const = 0;
  virtual bool HasCPUClients() const = 0;
  virtual bool HasGPUClients() const = 0;
  virtual std::set<gfx::Size> RequestedSizes(base::TimeTicks now, FrameSourceID source,
                                             MemoryPreference preference) = 0;
  virtual void AttachCaptureClient(Client* client, FrameSourceID source,
                                   MemoryPreference preference, gfx::Size size,
                                   std::optional<base::TimeDelta> minimum_interval,
                                   bool reset_intervals) = 0;
  virtual void DetachCaptureClient(Client* client) = 0;

 protected:
  friend class base::RefCountedThreadSafe<CapturableFrameSink>;
  virtual ~CapturableFrameSink();
};

class CapturableFrameSinkImpl final : public CapturableFrameSink {
 public:
  CapturableFrameSinkImpl();

  void StartNewFrameBlock() override;
  void NotifyFrameReady(scoped_refptr<TrackedVideoFrame> frame, FrameSourceID source,
                        MemoryPreference preference) override;
  uint64_t CaptureClientCount() const override;
  uint64_t CaptureClientCount(FrameSourceID source) const override;
  bool HasCPUClients() const override;
  bool HasGPUClients() const override;
  std::set<gfx::Size> RequestedSizes(base::TimeTicks now, FrameSourceID source,
                                     MemoryPreference preference) override;
  void AttachCaptureClient(Client* client, FrameSourceID source, MemoryPreference preference,
                           gfx::Size size, std::optional<base::TimeDelta> minimum_interval,
                           bool reset_intervals) override;
  void DetachCaptureClient(Client* client) override;

 private:
  struct CaptureClient {
    Client* client;
    FrameSourceID source;
    MemoryPreference preference;
    gfx::Size size;
    std::optional<base::TimeDelta> minimum_interval;
    std::optional<base::TimeTicks> last_served;
  };

  ~CapturableFrameSinkImpl() override;
  void RebuildCachedClientInfo();  // Lock held.

  mutable base::Lock lock_;
  // Everything below is guarded by `lock_`.
  std::vector<CaptureClient> clients_;
  uint64_t cpu_count_ = 0;
  uint64_t gpu_count_ = 0;
  std::map<FrameSourceID, uint64_t> cpu_by_source_;
  std::map<FrameSourceID, uint64_t> gpu_by_source_;
  bool reset_pending_ = false;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURABLE_FRAME_SINK_H_
