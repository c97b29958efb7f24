// Copyright Orvo Studio authors.
#include "ui/display/display.h"

namespace display {

Display::Display() = default;
Display::Display(int64_t id, const gfx::Rect& bounds) : id_(id), bounds_(bounds) {}
Display::Display(const Display&) = default;
Display& Display::operator=(const Display&) = default;
Display::~Display() = default;

}  // namespace display
