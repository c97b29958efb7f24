// Copyright Orvo Studio authors.
#ifndef SG2_CONTEXT_H_
#define SG2_CONTEXT_H_

// The scene-graph context of windows and render controls drawn with Qt's
// rendering interface: Qt's default context, except that animation timing is
// the render loop's own business, so the context's timing hooks are never
// asked (Qt 6.4 has no isVSyncDependent() hook to switch off).
//
// Threading: made on the GUI thread; node factories run where Qt syncs.

#include <QtQuick/private/qsgdefaultcontext_p.h>

namespace sg2 {

class Context : public QSGDefaultContext {
  Q_OBJECT

 public:
  explicit Context(QObject* parent = nullptr);
  ~Context() override;

  QAnimationDriver* createAnimationDriver(QObject* parent) override;
  float vsyncIntervalForAnimationDriver(QAnimationDriver* driver) override;
};

}  // namespace sg2

#endif  // SG2_CONTEXT_H_
