// Copyright Orvo Studio authors.
#ifndef SG2_ANIMATION_DRIVER_H_
#define SG2_ANIMATION_DRIVER_H_

// The animation clock of the render loop: monotonic wall time since start(),
// so a late frame shows an animation where it truly is rather than one frame
// step further. No vsync quantisation, no guessed refresh rate.
//
// Threading: used on the thread that installed it.

#include <optional>

#include <QtCore/QAnimationDriver>

#include "base/time/time.h"

namespace sg2 {

class AnimationDriver : public QAnimationDriver {
  Q_OBJECT

 public:
  explicit AnimationDriver(QObject* parent = nullptr);
  ~AnimationDriver() override;

  // Moves every running animation to elapsed().
  void advance() override;
  // Milliseconds since the last start(); 0 while stopped.
  qint64 elapsed() const override;

 protected:
  void start() override;
  void stop() override;

 private:
  std::optional<base::TimeTicks> started_at_;
};

}  // namespace sg2

#endif  // SG2_ANIMATION_DRIVER_H_
