// Copyright Orvo Studio authors.
#ifndef STREAMCORE_PROCESS_SINGLETON_LINUX_WATCHER_H_
#define STREAMCORE_PROCESS_SINGLETON_LINUX_WATCHER_H_

// The owner's side of the process singleton's socket: accepts connections on
// the IO thread, keeps one reader per connection, and hands each complete
// request to the singleton's notification callback on the main thread.
//
// Guarantees: a connection from another user is closed at once; a reader
// lives until its reply is written, its request proves invalid, or its 20
// seconds run out; the watcher is destroyed on the IO thread whichever thread
// drops the last reference.
// Threading: StartListening, the readers and RemoveSocketReader on the IO
// thread; HandleMessage and the parent pointer on the main thread.
// Ownership: shared between the singleton and the tasks in flight; owns the
// listening socket and the readers.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/files/file_descriptor_watcher_posix.h"
#include "base/files/scoped_file.h"
#include "base/memory/ref_counted.h"
#include "base/task/single_thread_task_runner.h"
#include "streamcore/process_singleton.h"

namespace streamcore {

struct LinuxWatcherTraits {
  static void Destruct(const ProcessSingleton::LinuxWatcher* watcher);
};

class ProcessSingleton::LinuxWatcher
    : public base::RefCountedThreadSafe<ProcessSingleton::LinuxWatcher, LinuxWatcherTraits> {
 public:
  class SocketReader;

  LinuxWatcher(scoped_refptr<base::SingleThreadTaskRunner> io_task_runner,
               scoped_refptr<base::SingleThreadTaskRunner> ui_task_runner,
               ProcessSingleton* parent);
  LinuxWatcher(const LinuxWatcher&) = delete;
  LinuxWatcher& operator=(const LinuxWatcher&) = delete;

  // IO thread: watches `socket` (non-blocking, listening) for connections.
  void StartListening(base::ScopedFD socket);

  // Main thread: passes a request to the parent and replies through
  // `reader`. `argv` is the sender's command line, program first.
  void HandleMessage(const std::string& current_dir,
                     const std::vector<std::string>& argv,
                     SocketReader* reader);

  // IO thread: drops `reader`, closing its connection.
  void RemoveSocketReader(SocketReader* reader);

  // Main thread: the parent is going away.
  void ClearParent() { parent_ = nullptr; }

  const scoped_refptr<base::SingleThreadTaskRunner>& io_task_runner() const {
    return io_task_runner_;
  }

 private:
  friend struct LinuxWatcherTraits;
  ~LinuxWatcher();

  void OnSocketCanReadWithoutBlocking();

  const scoped_refptr<base::SingleThreadTaskRunner> io_task_runner_;
  base::ScopedFD listen_socket_;
  std::unique_ptr<base::FileDescriptorWatcher::Controller> socket_watcher_;
  const scoped_refptr<base::SingleThreadTaskRunner> ui_task_runner_;
  ProcessSingleton* parent_;
  std::map<SocketReader*, std::unique_ptr<SocketReader>> readers_;
};

}  // namespace streamcore

#endif  // STREAMCORE_PROCESS_SINGLETON_LINUX_WATCHER_H_
