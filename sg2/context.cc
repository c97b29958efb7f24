// Copyright Orvo Studio authors.
#include "sg2/context.h"

#include "base/check.h"

namespace sg2 {

Context::Context(QObject* parent) : QSGDefaultContext(parent) {}

Context::~Context() = default;

QAnimationDriver* Context::createAnimationDriver(QObject*) {
  NOTREACHED() << "the render loop makes its own animation drivers";
  return nullptr;
}

float Context::vsyncIntervalForAnimationDriver(QAnimationDriver*) {
  NOTREACHED() << "the render loop times animations itself";
  return 0;
}

}  // namespace sg2
