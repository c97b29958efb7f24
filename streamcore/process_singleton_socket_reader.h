// Copyright Orvo Studio authors.
#ifndef STREAMCORE_PROCESS_SINGLETON_SOCKET_READER_H_
#define STREAMCORE_PROCESS_SINGLETON_SOCKET_READER_H_

// One accepted connection of the process singleton's socket: reads a request
// of at most 32768 bytes until the sender has finished, and replies once the
// main thread has handled it.
//
// Guarantees: a request that is too short or not "START" with a directory is
// dropped without a reply; a connection that has not sent a complete request
// 20 seconds after it was accepted is dropped; the connection is closed when
// the reader is destroyed.
// Threading: created, read and destroyed on the IO thread; FinishWithACK runs
// on the main thread once reading has ended.
// Ownership: owned by its LinuxWatcher.

#include <memory>
#include <string>

#include "base/files/file_descriptor_watcher_posix.h"
#include "base/files/scoped_file.h"
#include "base/task/single_thread_task_runner.h"
#include "base/timer/timer.h"
#include "streamcore/process_singleton_linux_watcher.h"
#include "streamcore/process_singleton_util.h"

namespace streamcore {

class ProcessSingleton::LinuxWatcher::SocketReader {
 public:
  SocketReader(LinuxWatcher* parent,
               scoped_refptr<base::SingleThreadTaskRunner> ui_task_runner,
               base::ScopedFD fd);
  SocketReader(const SocketReader&) = delete;
  SocketReader& operator=(const SocketReader&) = delete;
  ~SocketReader();

  // IO thread: begins reading and the 20-second allowance.
  void Start();

  // Main thread: writes `message` ("ACK" or "SHUTDOWN"), ends the sending
  // side and has the IO thread drop this reader.
  void FinishWithACK(const char* message, size_t length);

 private:
  void OnSocketCanReadWithoutBlocking();
  void HandleRequest();
  void CleanupAndDeleteSelf();

  std::unique_ptr<base::FileDescriptorWatcher::Controller> fd_reader_;
  LinuxWatcher* const parent_;
  const scoped_refptr<base::SingleThreadTaskRunner> ui_task_runner_;
  base::ScopedFD fd_;
  char buf_[process_singleton::kMaxMessageLength];
  size_t bytes_read_ = 0;
  base::OneShotTimer timer_;
};

}  // namespace streamcore

#endif  // STREAMCORE_PROCESS_SINGLETON_SOCKET_READER_H_
