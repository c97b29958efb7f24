// Copyright Orvo Studio authors.
#include "streamcore/process_singleton_socket_reader.h"

#include <errno.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string_view>
#include <utility>
#include <vector>

#include "base/functional/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/posix/eintr_wrapper.h"

namespace streamcore {

ProcessSingleton::LinuxWatcher::SocketReader::SocketReader(
    LinuxWatcher* parent,
    scoped_refptr<base::SingleThreadTaskRunner> ui_task_runner,
    base::ScopedFD fd)
    : parent_(parent), ui_task_runner_(std::move(ui_task_runner)), fd_(std::move(fd)) {}

ProcessSingleton::LinuxWatcher::SocketReader::~SocketReader() = default;

void ProcessSingleton::LinuxWatcher::SocketReader::Start() {
  fd_reader_ = base::FileDescriptorWatcher::WatchReadable(
      fd_.get(), base::BindRepeating(&SocketReader::OnSocketCanReadWithoutBlocking,
                                     base::Unretained(this)));
  // A peer that never finishes its request must not hold a reader forever.
  timer_.Start(FROM_HERE, base::Seconds(process_singleton::kTimeoutInSeconds),
               base::BindOnce(&SocketReader::CleanupAndDeleteSelf, base::Unretained(this)));
}

void ProcessSingleton::LinuxWatcher::SocketReader::OnSocketCanReadWithoutBlocking() {
  while (bytes_read_ < sizeof(buf_)) {
    const ssize_t n =
        HANDLE_EINTR(read(fd_.get(), buf_ + bytes_read_, sizeof(buf_) - bytes_read_));
    if (n > 0) {
      bytes_read_ += static_cast<size_t>(n);
      continue;
    }
    if (n == 0)
      break;  // The sender has finished.
    if (errno == EAGAIN || errno == EWOULDBLOCK)
      return;  // More is on its way.
    PLOG(ERROR) << "read() failed";
    CleanupAndDeleteSelf();
    return;
  }
  HandleRequest();
}

void ProcessSingleton::LinuxWatcher::SocketReader::HandleRequest() {
  const std::string_view message(buf_, bytes_read_);
  if (bytes_read_ < process_singleton::kMinMessageLength) {
    LOG(ERROR) << "Invalid socket message (wrong length):"
               << process_singleton::PrintableRequest(message);
    CleanupAndDeleteSelf();
    return;
  }
  std::vector<std::string> tokens = process_singleton::ParseRequest(message);
  if (tokens.empty()) {
    LOG(ERROR) << "Wrong message format: " << process_singleton::PrintableRequest(message);
    CleanupAndDeleteSelf();
    return;
  }
  timer_.Stop();
  fd_reader_.reset();
  std::string current_dir = std::move(tokens[1]);
  std::vector<std::string> argv(std::make_move_iterator(tokens.begin() + 2),
                                std::make_move_iterator(tokens.end()));
  // The task holds the watcher, so this reader outlives the handling.
  ui_task_runner_->PostTask(
      FROM_HERE, base::BindOnce(&LinuxWatcher::HandleMessage, base::WrapRefCounted(parent_),
                                std::move(current_dir), std::move(argv), base::Unretained(this)));
}

void ProcessSingleton::LinuxWatcher::SocketReader::FinishWithACK(const char* message,
                                                                 size_t length) {
  process_singleton::WriteToSocket(fd_.get(), message, length);
  if (shutdown(fd_.get(), SHUT_WR) < 0)
    PLOG(ERROR) << "shutdown() failed";
  parent_->io_task_runner()->PostTask(
      FROM_HERE, base::BindOnce(&LinuxWatcher::RemoveSocketReader, base::WrapRefCounted(parent_),
                                base::Unretained(this)));
}

void ProcessSingleton::LinuxWatcher::SocketReader::CleanupAndDeleteSelf() {
  parent_->RemoveSocketReader(this);  // Deletes this.
}

}  // namespace streamcore
