// Copyright Orvo Studio authors.
#ifndef UI_DISPLAY_DISPLAY_H_
#define UI_DISPLAY_DISPLAY_H_

#include <cstdint>
#include <string>

#include "ui/gfx/geometry/rect.h"

namespace display {

// One monitor of the desktop: where it lies (top-left origin, pixels), its
// scale, and two identities: `id`, valid while the X server runs (the RandR
// output), and `unique_id`, the same across restarts and reconnections.
// A plain value; any thread.
class Display {
 public:
  Display();
  Display(int64_t id, const gfx::Rect& bounds);
  Display(const Display&);
  Display& operator=(const Display&);
  ~Display();

  int64_t id() const { return id_; }
  const gfx::Rect& bounds() const { return bounds_; }

  // X11 draws every monitor at one scale.
  float device_scale_factor() const { return device_scale_factor_; }
  void set_device_scale_factor(float scale) { device_scale_factor_ = scale; }

  const std::string& label() const { return label_; }
  void set_label(std::string label) { label_ = std::move(label); }

  // 36 upper-case characters in UUID form; empty when unknown.
  const std::string& unique_id() const { return unique_id_; }
  void set_unique_id(std::string id) { unique_id_ = std::move(id); }

  bool is_primary() const { return is_primary_; }
  void set_is_primary(bool primary) { is_primary_ = primary; }

 private:
  int64_t id_ = -1;
  gfx::Rect bounds_;
  float device_scale_factor_ = 1.0f;
  std::string label_;
  std::string unique_id_;
  bool is_primary_ = false;
};

}  // namespace display

#endif  // UI_DISPLAY_DISPLAY_H_
