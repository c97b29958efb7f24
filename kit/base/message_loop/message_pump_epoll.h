// Copyright Orvo Studio authors.
#ifndef BASE_MESSAGE_LOOP_MESSAGE_PUMP_EPOLL_H_
#define BASE_MESSAGE_LOOP_MESSAGE_PUMP_EPOLL_H_

// The message pump of every thread: one epoll set holding an eventfd (for
// ScheduleWork from any thread), a timerfd (for the next delayed work, to
// the microsecond) and any file descriptors watched through
// WatchFileDescriptor().
//
// Guarantees: watchers are level-triggered; a non-persistent watch stops
// before its callback runs; a watcher's callback never runs after its
// controller stopped watching, even when both became ready in one wake-up.
// A busy task stream still lets file descriptors be served: the pump polls
// them between tasks.
// Threading: ScheduleWork() from any thread; watching and Run() on the
// thread the pump is bound to.
// Ownership: borrows the watchers; a FdWatchController must stop watching
// (or be destroyed) before its file descriptor is closed. Destroying the pump
// detaches the controllers still registered.

#include <map>
#include <memory>
#include <vector>

#include <atomic>

#include "base/location.h"
#include "base/memory/ref_counted.h"
#include "base/message_loop/message_pump.h"

namespace base {

class MessagePumpEpoll : public MessagePump {
 public:
  enum Mode {
    WATCH_READ = 1 << 0,
    WATCH_WRITE = 1 << 1,
    WATCH_READ_WRITE = WATCH_READ | WATCH_WRITE,
  };

  // Told when a watched descriptor is ready.
  class FdWatcher {
   public:
    virtual void OnFileCanReadWithoutBlocking(int fd) = 0;
    virtual void OnFileCanWriteWithoutBlocking(int fd) = 0;

   protected:
    virtual ~FdWatcher() = default;
  };

  class Interest;

  // One watch of one descriptor; stops it on destruction. Pump thread only.
  class FdWatchController {
   public:
    explicit FdWatchController(const Location& from_here);
    FdWatchController(const FdWatchController&) = delete;
    FdWatchController& operator=(const FdWatchController&) = delete;
    ~FdWatchController();

    // True when nothing is watched any more (also when nothing was).
    bool StopWatchingFileDescriptor();
    bool is_watching() const;
    const Location& created_from_location() const { return created_from_location_; }

   private:
    friend class MessagePumpEpoll;

    const Location created_from_location_;
    MessagePumpEpoll* pump_ = nullptr;
    scoped_refptr<Interest> interest_;
  };

  explicit MessagePumpEpoll(MessagePumpType type = MessagePumpType::DEFAULT);
  ~MessagePumpEpoll() override;

  // The pump bound to the calling thread, if any.
  static MessagePumpEpoll* GetCurrent();

  // Watches `fd` for `mode` and tells `delegate`. A controller that already
  // watches the same descriptor gets its mode extended (Chromium's rule);
  // watching another descriptor with it is a bug. Returns false when the
  // kernel refuses the descriptor (not pollable, closed): nothing is watched
  // then.
  bool WatchFileDescriptor(int fd, bool persistent, int mode, FdWatchController* controller,
                           FdWatcher* delegate);

  MessagePumpType type() const { return type_; }

  // MessagePump:
  void Run(Delegate* delegate) override;
  void Quit() override;
  void ScheduleWork() override;
  void ScheduleDelayedWork(const Delegate::NextWorkInfo& next_work_info) override;
  void BindToCurrentThread() override;

 private:
  struct RunState {
    Delegate* delegate;
    bool should_quit = false;
  };

  void Unwatch(FdWatchController* controller);
  bool UpdateEpollInterests(int fd);
  // Waits at most until `deadline` (null: do not block) and serves what is
  // ready. Returns true when a watcher callback ran.
  bool WaitAndDispatch(TimeTicks deadline);
  void ArmTimer(TimeTicks deadline);

  const MessagePumpType type_;
  int epoll_fd_ = -1;
  int wake_fd_ = -1;
  int timer_fd_ = -1;
  std::atomic<bool> wake_pending_{false};
  TimeTicks armed_deadline_ = TimeTicks::Max();  // What the timerfd is set to (Max: disarmed).
  TimeTicks delayed_work_time_;     // From ScheduleDelayedWork(); null: none.
  RunState* run_state_ = nullptr;
  std::map<int, std::vector<scoped_refptr<Interest>>> interests_;
};

// The names other code uses for the pumps of UI and IO threads.
using MessagePumpForIO = MessagePumpEpoll;
using MessagePumpForUI = MessagePumpEpoll;

}  // namespace base

#endif  // BASE_MESSAGE_LOOP_MESSAGE_PUMP_EPOLL_H_
