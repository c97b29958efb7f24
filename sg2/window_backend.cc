// Copyright Orvo Studio authors.
#include "sg2/window_backend.h"

#include <typeinfo>

#include <QtQuick/QQuickWindow>
// qquickwindow_p.h needs the animator controller's declaration first.
#include <QtQuick/private/qquickanimatorcontroller_p.h>
#include <QtQuick/private/qquickwindow_p.h>

namespace sg2 {

namespace {

// Recognised only by its exact type, so no other private class (Qt's own,
// or a subclass of this one) is mistaken for a tag.
class BackendTaggedWindowPrivate : public QQuickWindowPrivate {
 public:
  explicit BackendTaggedWindowPrivate(BackendKind kind) : kind_(kind) {}

  BackendKind kind() const { return kind_; }

 private:
  const BackendKind kind_;
};

}  // namespace

QQuickWindowPrivate* CreateWindowPrivateForBackend(BackendKind kind) {
  return new BackendTaggedWindowPrivate(kind);
}

BackendKind RequestedBackendForWindow(const QQuickWindow* window) {
  const QQuickWindowPrivate* d = window ? QQuickWindowPrivate::get(window) : nullptr;
  if (!d || typeid(*d) != typeid(BackendTaggedWindowPrivate))
    return BackendKind::kSoftware;
  return static_cast<const BackendTaggedWindowPrivate*>(d)->kind();
}

}  // namespace sg2
