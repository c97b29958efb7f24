// Copyright Orvo Studio authors.
#ifndef OQK_QT_SCOPED_CONNECTION_H_
#define OQK_QT_SCOPED_CONNECTION_H_

// Owns one Qt signal connection and disconnects it when destroyed, reset or
// replaced by another. Movable (the source is left empty), not copyable, so a
// container of them holds a set of connections that ends together.
//
//   oqk::ScopedConnection watch_{model, &Model::rowsInserted, this, &View::onRows};
//   std::vector<oqk::ScopedConnection> watches_;  // clear() cuts them all.
//
// The arguments are those of QObject::connect; the sender may be a raw
// pointer or an `oqk::weak_qptr` (an invalid one makes no connection).
// Threading: the thread that made the connection.

#include <type_traits>
#include <utility>

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

#include "oqk/qt/weak_qptr.h"

namespace oqk {

class ScopedConnection {
 public:
  ScopedConnection() = default;
  explicit ScopedConnection(QMetaObject::Connection connection)
      : connection_(std::move(connection)) {}
  template <typename Sender, typename Signal, typename... Rest>
  ScopedConnection(Sender&& sender, Signal&& signal, Rest&&... rest)
      : connection_(QObject::connect(RawSender(std::forward<Sender>(sender)),
                                     std::forward<Signal>(signal),
                                     std::forward<Rest>(rest)...)) {}

  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ScopedConnection(ScopedConnection&& other) noexcept
      : connection_(std::exchange(other.connection_, QMetaObject::Connection())) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      reset();
      connection_ = std::exchange(other.connection_, QMetaObject::Connection());
    }
    return *this;
  }
  ~ScopedConnection() { reset(); }

  void reset() {
    if (connection_)
      QObject::disconnect(connection_);
    connection_ = QMetaObject::Connection();
  }
  // Whether a connection is held (it may already have ended with its sender
  // or receiver).
  explicit operator bool() const { return static_cast<bool>(connection_); }

 private:
  template <typename T>
  static T* RawSender(T* sender) {
    return sender;
  }
  template <typename T>
  static T* RawSender(const weak_qptr<T>& sender) {
    return sender.get();
  }

  QMetaObject::Connection connection_;
};

}  // namespace oqk

#endif  // OQK_QT_SCOPED_CONNECTION_H_
