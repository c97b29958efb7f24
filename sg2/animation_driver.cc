// Copyright Orvo Studio authors.
#include "sg2/animation_driver.h"

namespace sg2 {

AnimationDriver::AnimationDriver(QObject* parent) : QAnimationDriver(parent) {}

AnimationDriver::~AnimationDriver() = default;

void AnimationDriver::advance() {
  advanceAnimation();
}

qint64 AnimationDriver::elapsed() const {
  if (!started_at_)
    return 0;
  // Microseconds saturate in TimeDelta; dividing cannot overflow.
  return (base::TimeTicks::Now() - *started_at_).InMicroseconds() / 1000;
}

void AnimationDriver::start() {
  started_at_ = base::TimeTicks::Now();
  QAnimationDriver::start();
}

void AnimationDriver::stop() {
  started_at_.reset();
  QAnimationDriver::stop();
}

}  // namespace sg2
