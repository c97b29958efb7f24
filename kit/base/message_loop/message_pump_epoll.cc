// Copyright Orvo Studio authors.
#include "base/message_loop/message_pump_epoll.h"

#include <errno.h>
#include <string.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>

#include "base/check.h"
#include "base/time/time_override.h"

namespace base {

namespace {

thread_local MessagePumpEpoll* g_current_pump = nullptr;

// Marks in epoll_event.data for our own descriptors; watched descriptors use
// their (non-negative) number.
constexpr uint64_t kWakeMark = ~uint64_t{0};
constexpr uint64_t kTimerMark = ~uint64_t{0} - 1;

constexpr int kMaxEventsPerWait = 64;

}  // namespace

// What one controller asked for on one descriptor. Reference counted so that
// a dispatch in progress can tell that a callback stopped it.
class MessagePumpEpoll::Interest : public RefCounted<Interest> {
 public:
  Interest(int fd, int mode, bool persistent, FdWatcher* watcher, FdWatchController* controller)
      : fd(fd), mode(mode), persistent(persistent), watcher(watcher), controller(controller) {}

  const int fd;
  int mode;
  bool persistent;
  FdWatcher* watcher;
  // Live while the interest is active: a controller unwatches when destroyed.
  FdWatchController* controller;
  bool active = true;

 private:
  friend class RefCounted<Interest>;
  ~Interest() = default;
};

MessagePumpEpoll::FdWatchController::FdWatchController(const Location& from_here)
    : created_from_location_(from_here) {}

MessagePumpEpoll::FdWatchController::~FdWatchController() {
  StopWatchingFileDescriptor();
}

bool MessagePumpEpoll::FdWatchController::StopWatchingFileDescriptor() {
  if (pump_) pump_->Unwatch(this);
  pump_ = nullptr;
  interest_ = nullptr;
  return true;
}

bool MessagePumpEpoll::FdWatchController::is_watching() const {
  return interest_ && interest_->active;
}

MessagePumpEpoll::MessagePumpEpoll(MessagePumpType type) : type_(type) {
  epoll_fd_ = epoll_create1(EPOLL_CLOEXEC);
  CHECK(epoll_fd_ >= 0) << "epoll_create1: " << strerror(errno);
  wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  CHECK(wake_fd_ >= 0) << "eventfd: " << strerror(errno);
  timer_fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  CHECK(timer_fd_ >= 0) << "timerfd_create: " << strerror(errno);

  epoll_event event = {};
  event.events = EPOLLIN;
  event.data.u64 = kWakeMark;
  CHECK(epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, wake_fd_, &event) == 0) << strerror(errno);
  event.data.u64 = kTimerMark;
  CHECK(epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, timer_fd_, &event) == 0) << strerror(errno);
}

MessagePumpEpoll::~MessagePumpEpoll() {
  CHECK(!run_state_) << "a MessagePump destroyed while running";
  if (g_current_pump == this) g_current_pump = nullptr;
  // Controllers that outlive the pump must not reach back into it.
  for (auto& [fd, list] : interests_) {
    for (auto& interest : list) {
      interest->active = false;
      interest->controller->pump_ = nullptr;
    }
  }
  interests_.clear();
  close(timer_fd_);
  close(wake_fd_);
  close(epoll_fd_);
}

// static
MessagePumpEpoll* MessagePumpEpoll::GetCurrent() {
  return g_current_pump;
}

void MessagePumpEpoll::BindToCurrentThread() {
  CHECK(!g_current_pump || g_current_pump == this) << "a thread has one message pump";
  g_current_pump = this;
}

bool MessagePumpEpoll::WatchFileDescriptor(int fd, bool persistent, int mode,
                                           FdWatchController* controller,
                                           FdWatcher* delegate) {
  CHECK(fd >= 0);
  CHECK(controller);
  CHECK(delegate);
  CHECK(mode >= WATCH_READ && mode <= WATCH_READ_WRITE);
  if (controller->interest_ && controller->interest_->active) {
    CHECK(controller->pump_ == this);
    CHECK(controller->interest_->fd == fd) << "one controller watches one descriptor";
    // Chromium's rule: watching again with the same controller adds modes.
    mode |= controller->interest_->mode;
  }
  if (controller->pump_) Unwatch(controller);

  auto interest = MakeRefCounted<Interest>(fd, mode, persistent, delegate, controller);
  interests_[fd].push_back(interest);
  if (!UpdateEpollInterests(fd)) {
    auto& list = interests_[fd];
    list.erase(std::find(list.begin(), list.end(), interest));
    if (list.empty()) interests_.erase(fd);
    return false;
  }
  controller->pump_ = this;
  controller->interest_ = std::move(interest);
  return true;
}

void MessagePumpEpoll::Unwatch(FdWatchController* controller) {
  scoped_refptr<Interest> interest = controller->interest_;
  controller->pump_ = nullptr;
  if (!interest || !interest->active) return;
  interest->active = false;
  auto it = interests_.find(interest->fd);
  if (it == interests_.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), interest), list.end());
  UpdateEpollInterests(interest->fd);
}

bool MessagePumpEpoll::UpdateEpollInterests(int fd) {
  auto it = interests_.find(fd);
  uint32_t events = 0;
  if (it != interests_.end()) {
    for (const auto& interest : it->second) {
      if (interest->mode & WATCH_READ) events |= EPOLLIN;
      if (interest->mode & WATCH_WRITE) events |= EPOLLOUT;
    }
  }
  if (events == 0) {
    if (it != interests_.end()) interests_.erase(it);
    // The descriptor may already be closed, which removed it from the set.
    epoll_ctl(epoll_fd_, EPOLL_CTL_DEL, fd, nullptr);
    return true;
  }
  epoll_event event = {};
  event.events = events;
  event.data.u64 = static_cast<uint64_t>(fd);
  if (epoll_ctl(epoll_fd_, EPOLL_CTL_MOD, fd, &event) == 0) return true;
  if (errno == ENOENT && epoll_ctl(epoll_fd_, EPOLL_CTL_ADD, fd, &event) == 0) return true;
  return false;
}

void MessagePumpEpoll::Run(Delegate* delegate) {
  CHECK(delegate);
  RunState state{delegate};
  RunState* const previous = run_state_;
  run_state_ = &state;
  for (;;) {
    const Delegate::NextWorkInfo next = delegate->DoWork();
    if (state.should_quit) break;
    // Serve ready descriptors between tasks so a busy queue cannot starve
    // them; skipped (no system call) when nothing is watched.
    const bool did_native_work = !interests_.empty() && WaitAndDispatch(TimeTicks());
    if (state.should_quit) break;
    if (next.is_immediate() || did_native_work) continue;

    const bool more_work = delegate->DoIdleWork();
    if (state.should_quit) break;
    if (more_work) continue;

    delayed_work_time_ = next.delayed_run_time;
    delegate->BeforeWait();
    if (state.should_quit) break;
    WaitAndDispatch(delayed_work_time_);
    if (state.should_quit) break;
  }
  run_state_ = previous;
}

void MessagePumpEpoll::Quit() {
  CHECK(run_state_) << "Quit() outside Run()";
  run_state_->should_quit = true;
}

void MessagePumpEpoll::ScheduleWork() {
  // One write per sleep is enough: the flag stays set until the pump drains
  // the eventfd, so a burst of posts costs one system call.
  if (wake_pending_.exchange(true, std::memory_order_acq_rel)) return;
  const uint64_t one = 1;
  ssize_t written;
  do {
    written = write(wake_fd_, &one, sizeof(one));
  } while (written < 0 && errno == EINTR);
  // EAGAIN means the counter is saturated: the pump is woken anyway.
  DCHECK(written == sizeof(one) || errno == EAGAIN) << strerror(errno);
}

void MessagePumpEpoll::ScheduleDelayedWork(const Delegate::NextWorkInfo& next_work_info) {
  // The loop re-reads the time of the next work from DoWork() before every
  // sleep; a change made from a callback outside DoWork() is applied here.
  delayed_work_time_ = next_work_info.delayed_run_time;
  if (!run_state_) return;
  if (next_work_info.is_immediate()) {
    ScheduleWork();
    return;
  }
  ArmTimer(delayed_work_time_);
}

void MessagePumpEpoll::ArmTimer(TimeTicks deadline) {
  // TimeTicks::Max() is remembered as "disarmed", so that a pump that keeps
  // sleeping without delayed work makes no system call for the timer.
  if (deadline == armed_deadline_) return;
  itimerspec spec = {};
  if (!deadline.is_max()) {
    // An absolute time in the past makes the timer fire at once, which is
    // what a late deadline needs. Time zero would disarm instead.
    spec.it_value = std::max(deadline.since_origin(), Microseconds(1)).ToTimeSpec();
  }
  const int rv = timerfd_settime(timer_fd_, TFD_TIMER_ABSTIME, &spec, nullptr);
  DCHECK(rv == 0) << strerror(errno);
  armed_deadline_ = deadline;
}

bool MessagePumpEpoll::WaitAndDispatch(TimeTicks deadline) {
  int timeout_ms = 0;
  if (!deadline.is_null()) {
    ArmTimer(deadline);
    timeout_ms = -1;  // The timerfd wakes us.
  }
  epoll_event events[kMaxEventsPerWait];
  int count;
  do {
    count = epoll_wait(epoll_fd_, events, kMaxEventsPerWait, timeout_ms);
  } while (count < 0 && errno == EINTR);
  CHECK(count >= 0) << "epoll_wait: " << strerror(errno);

  // Take references first: a callback may stop any interest, including one
  // reported in this same batch.
  struct Ready {
    scoped_refptr<Interest> interest;
    bool readable;
    bool writable;
  };
  std::vector<Ready> ready;
  for (int i = 0; i < count; ++i) {
    const uint64_t mark = events[i].data.u64;
    if (mark == kWakeMark) {
      if (timeout_ms == 0) continue;  // Drained before sleeping, not between tasks.
      // Drain first, then clear the flag. The other order loses a wake-up: a
      // ScheduleWork() between the two would write to the eventfd, the read
      // would swallow that write, and the flag would stay set with nothing
      // left to wake the next sleep.
      uint64_t value;
      while (read(wake_fd_, &value, sizeof(value)) < 0 && errno == EINTR) {
      }
      wake_pending_.store(false, std::memory_order_release);
      continue;
    }
    if (mark == kTimerMark) {
      uint64_t expirations;
      while (read(timer_fd_, &expirations, sizeof(expirations)) < 0 && errno == EINTR) {
      }
      armed_deadline_ = TimeTicks::Max();  // A fired timer is disarmed.
      continue;
    }
    const int fd = static_cast<int>(mark);
    auto it = interests_.find(fd);
    if (it == interests_.end()) continue;
    // Errors and hang-ups wake both directions, so that the reader sees EOF
    // or the error from its own read().
    const bool trouble = events[i].events & (EPOLLERR | EPOLLHUP);
    const bool readable = (events[i].events & EPOLLIN) || trouble;
    const bool writable = (events[i].events & EPOLLOUT) || trouble;
    for (const auto& interest : it->second) {
      const bool can_read = readable && (interest->mode & WATCH_READ);
      const bool can_write = writable && (interest->mode & WATCH_WRITE);
      if (can_read || can_write) ready.push_back({interest, can_read, can_write});
    }
  }

  bool ran_callback = false;
  auto consume_if_one_shot = [this](const scoped_refptr<Interest>& interest) {
    if (interest->persistent) return;
    interest->active = false;
    auto& list = interests_[interest->fd];
    list.erase(std::remove(list.begin(), list.end(), interest), list.end());
    UpdateEpollInterests(interest->fd);
  };
  for (Ready& item : ready) {
    Interest* interest = item.interest.get();
    // `active` is re-read before each call: an earlier callback may have
    // stopped this watch, and a one-shot watch fires once only.
    if (item.writable && interest->active) {
      consume_if_one_shot(item.interest);
      ran_callback = true;
      interest->watcher->OnFileCanWriteWithoutBlocking(interest->fd);
    }
    if (item.readable && interest->active) {
      consume_if_one_shot(item.interest);
      ran_callback = true;
      interest->watcher->OnFileCanReadWithoutBlocking(interest->fd);
    }
  }
  return ran_callback;
}

}  // namespace base
