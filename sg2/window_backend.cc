// Copyright Orvo Studio authors.
#include "sg2/window_backend.h"

#include <QtQuick/QQuickWindow>
// qquickwindow_p.h needs the animator controller's declaration first.
#include <QtQuick/private/qquickanimatorcontroller_p.h>
#include <QtQuick/private/qquickwindow_p.h>

namespace sg2 {

namespace {

class TaggedWindowPrivate : public QQuickWindowPrivate {
 public:
  explicit TaggedWindowPrivate(BackendKind kind) : kind_(kind) {}

  BackendKind kind() const { return kind_; }

 private:
  const BackendKind kind_;
};

}  // namespace

QQuickWindowPrivate* CreateWindowPrivateForBackend(BackendKind kind) {
  return new TaggedWindowPrivate(kind);
}

BackendKind RequestedBackendForWindow(const QQuickWindow* window) {
  const auto* tagged = dynamic_cast<const TaggedWindowPrivate*>(QQuickWindowPrivate::get(window));
  return tagged ? tagged->kind() : BackendKind::kSoftware;
}

}  // namespace sg2
