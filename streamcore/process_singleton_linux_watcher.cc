// Copyright Orvo Studio authors.
#include "streamcore/process_singleton_linux_watcher.h"

#include <errno.h>
#include <sys/socket.h>

#include <utility>

#include "base/functional/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/posix/eintr_wrapper.h"
#include "streamcore/process_singleton_socket_reader.h"
#include "streamcore/process_singleton_util.h"

namespace streamcore {

namespace {

// A script given to a later launch is that launch's business: the running
// instance never runs what another process asked it to.
constexpr char kExecScriptSwitch[] = "exec-script";

}  // namespace

// static
void LinuxWatcherTraits::Destruct(const ProcessSingleton::LinuxWatcher* watcher) {
  if (watcher->io_task_runner()->BelongsToCurrentThread()) {
    delete watcher;
    return;
  }
  // When the IO thread is already gone the watcher is left behind: its
  // watches cannot be ended anywhere else.
  watcher->io_task_runner()->PostTask(
      FROM_HERE, base::BindOnce([](const ProcessSingleton::LinuxWatcher* w) { delete w; },
                                base::Unretained(watcher)));
}

ProcessSingleton::LinuxWatcher::LinuxWatcher(
    scoped_refptr<base::SingleThreadTaskRunner> io_task_runner,
    scoped_refptr<base::SingleThreadTaskRunner> ui_task_runner,
    ProcessSingleton* parent)
    : io_task_runner_(std::move(io_task_runner)),
      ui_task_runner_(std::move(ui_task_runner)),
      parent_(parent) {}

ProcessSingleton::LinuxWatcher::~LinuxWatcher() {
  DCHECK(io_task_runner_->BelongsToCurrentThread());
  socket_watcher_.reset();
  readers_.clear();
}

void ProcessSingleton::LinuxWatcher::StartListening(base::ScopedFD socket) {
  DCHECK(io_task_runner_->BelongsToCurrentThread());
  listen_socket_ = std::move(socket);
  socket_watcher_ = base::FileDescriptorWatcher::WatchReadable(
      listen_socket_.get(),
      base::BindRepeating(&LinuxWatcher::OnSocketCanReadWithoutBlocking, base::Unretained(this)));
}

void ProcessSingleton::LinuxWatcher::OnSocketCanReadWithoutBlocking() {
  DCHECK(io_task_runner_->BelongsToCurrentThread());
  const int connection = HANDLE_EINTR(
      accept4(listen_socket_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
  if (connection < 0) {
    if (errno != EAGAIN && errno != EWOULDBLOCK)
      PLOG(ERROR) << "accept() failed";
    return;
  }
  base::ScopedFD connection_fd(connection);
  // The socket directory is private, but a descriptor can be handed on: only
  // our own user may steer this instance.
  if (!process_singleton::IsPeerOfSameUser(connection_fd.get()))
    return;
  auto reader = std::make_unique<SocketReader>(this, ui_task_runner_, std::move(connection_fd));
  SocketReader* raw = reader.get();
  readers_.emplace(raw, std::move(reader));
  raw->Start();
}

void ProcessSingleton::LinuxWatcher::HandleMessage(const std::string& current_dir,
                                                   const std::vector<std::string>& argv,
                                                   SocketReader* reader) {
  DCHECK(ui_task_runner_->BelongsToCurrentThread());
  base::CommandLine command_line(argv);
  if (command_line.HasSwitch(kExecScriptSwitch)) {
    LOG(WARNING) << "A later launch's --" << kExecScriptSwitch
                 << " is not run by this instance";
    command_line.RemoveSwitch(kExecScriptSwitch);
  }
  if (parent_ && parent_->notification_callback_.Run(command_line, base::FilePath(current_dir))) {
    reader->FinishWithACK(process_singleton::kACKToken,
                          sizeof(process_singleton::kACKToken) - 1);
    return;
  }
  LOG(WARNING) << "Not handling interprocess notification as browser is shutting down";
  reader->FinishWithACK(process_singleton::kShutdownToken,
                        sizeof(process_singleton::kShutdownToken) - 1);
}

void ProcessSingleton::LinuxWatcher::RemoveSocketReader(SocketReader* reader) {
  DCHECK(io_task_runner_->BelongsToCurrentThread());
  readers_.erase(reader);
}

}  // namespace streamcore
