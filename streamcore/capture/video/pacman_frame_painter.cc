// Copyright Orvo Studio authors.
#include "streamcore/capture/video/pacman_frame_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string_view>

namespace streamcore {

namespace {

// A 5x7 bitmap for the characters the time text uses; bit 4 is the left
// column. Nothing else is ever drawn, so no font is needed.
constexpr std::array<std::array<uint8_t, 7>, 12> kGlyphs = {{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00},  // :
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // space
}};

int GlyphIndex(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  return c == ':' ? 10 : 11;
}

}  // namespace

PacmanFramePainter::PacmanFramePainter(Format format, const FakeDeviceState* state)
    : format_(format), state_(state) {}

void PacmanFramePainter::PaintFrame(base::TimeDelta elapsed, uint8_t* target, int stride) const {
  DrawPacman(elapsed, target, stride);
  DrawGradientSquares(elapsed, target, stride);
}

void PacmanFramePainter::DrawPacman(base::TimeDelta elapsed, uint8_t* target, int stride) const {
  const int width = state_->format.frame_size.width();
  const int height = state_->format.frame_size.height();
  if (width == 0 || height == 0)
    return;
  const bool n32 = format_ == Format::kN32;
  // Y16 is painted as 8 bits first and widened at the end.
  const int bytes_per_pixel = n32 ? 4 : 1;
  const int row = stride ? stride : width * bytes_per_pixel;

  // Everything is drawn through (x, y) -> (s x + tx, s y + ty).
  const float scale = static_cast<float>(state_->zoom / 100.0);
  const float tx = static_cast<float>(width / 300.0 * (state_->pan - 100));
  const float ty = static_cast<float>(height / 300.0 * (state_->tilt - 100));

  auto put = [&](int x, int y, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
    if (x < 0 || y < 0 || x >= width || y >= height)
      return;
    uint8_t* p = target + static_cast<size_t>(y) * row + static_cast<size_t>(x) * bytes_per_pixel;
    if (n32) {
      p[0] = b, p[1] = g, p[2] = r, p[3] = a;
    } else {
      p[0] = 255;
    }
  };
  // Fills the device-space pixels whose picture-space centre passes `inside`.
  auto fill = [&](float left, float top, float right, float bottom, auto inside, uint8_t b,
                  uint8_t g, uint8_t r, uint8_t a) {
    const int x0 = std::max(0, static_cast<int>(std::floor(left * scale + tx)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top * scale + ty)));
    const int x1 = std::min(width, static_cast<int>(std::ceil(right * scale + tx)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(bottom * scale + ty)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const float px = (x + 0.5f - tx) / scale;
        const float py = (y + 0.5f - ty) / scale;
        if (inside(px, py))
          put(x, y, b, g, r, a);
      }
    }
  };

  if (n32) {
    // One row painted, then copied: the background is most of the work.
    for (int x = 0; x < width; ++x)
      put(x, 0, 0, 127, 0, 255);
    for (int y = 1; y < height; ++y)
      std::memcpy(target + static_cast<size_t>(y) * row, target, static_cast<size_t>(width) * 4);
  }
  const uint8_t green = n32 ? 255 : 0;

  const int radius = std::min(width, height) / 4;
  const int cx = width / 2;
  const int cy = height / 2;
  const float sweep = static_cast<float>(std::fmod(elapsed.InSecondsF() * 360.0, 361.0));
  // Angles grow clockwise from the positive x axis, as on screen. A point
  // is inside the sector when its angle is at most the sweep: half-plane
  // tests against the sweep's end ray, cheaper than an angle per pixel.
  const float end_x = std::cos(sweep * std::numbers::pi_v<float> / 180.0f);
  const float end_y = std::sin(sweep * std::numbers::pi_v<float> / 180.0f);
  fill(
      cx - radius, cy - radius, cx + radius, cy + radius,
      [&](float px, float py) {
        const float dx = px - cx;
        const float dy = py - cy;
        if (dx * dx + dy * dy > static_cast<float>(radius) * radius)
          return false;
        if (sweep >= 360.0f)
          return true;
        const bool before_end = dx * end_y - dy * end_x >= 0;
        return sweep <= 180.0f ? dy >= 0 && before_end : dy >= 0 || before_end;
      },
      0, green, 0, 255);

  if (state_->background_blur) {
    const int blur_radius = 3 * radius / 2;
    fill(
        cx - blur_radius, cy - blur_radius, cx + blur_radius, cy + blur_radius,
        [&](float px, float py) {
          const float dx = px - cx;
          const float dy = py - cy;
          return dx * dx + dy * dy <= static_cast<float>(blur_radius) * blur_radius;
        },
        0, 127, 0, 20);
  }

  const int64_t micros = elapsed.InMicroseconds();
  const int milliseconds = static_cast<int>(elapsed.InMilliseconds() % 1000);
  const int frame_number =
      static_cast<int>(elapsed.InMilliseconds() * state_->format.frame_rate / 1000.0f);
  char text[64];
  std::snprintf(text, sizeof(text), "%d:%02d:%02d:%03d %d",
                static_cast<int>(std::min<int64_t>(micros / 3'600'000'000, INT32_MAX)),
                static_cast<int>(elapsed.InMinutes() % 60),
                static_cast<int>(elapsed.InSeconds() % 60), milliseconds, frame_number);
  // Glyphs three times their size, from (30, 20) in the scaled space.
  constexpr int kGlyphScale = 3;
  float pen_x = 30.0f * kGlyphScale;
  const float pen_y = 20.0f * kGlyphScale;
  for (char c : std::string_view(text)) {
    const auto& glyph = kGlyphs[static_cast<size_t>(GlyphIndex(c))];
    const float left = pen_x;
    fill(
        left, pen_y, left + 5 * kGlyphScale, pen_y + 7 * kGlyphScale,
        [&](float px, float py) {
          const int gx = static_cast<int>((px - left) / kGlyphScale);
          const int gy = static_cast<int>((py - pen_y) / kGlyphScale);
          return gx >= 0 && gx < 5 && gy >= 0 && gy < 7 && (glyph[gy] >> (4 - gx)) & 1;
        },
        0, green, 0, 255);
    pen_x += 6 * kGlyphScale;
  }

  if (format_ == Format::kY16) {
    // Widen in place from the last pixel so nothing is overwritten unread.
    const size_t pixels = static_cast<size_t>(width) * height;
    for (size_t i = pixels; i-- > 0;)
      target[2 * i + 1] = target[i];
  }
}

void PacmanFramePainter::DrawGradientSquares(base::TimeDelta elapsed,
                                             uint8_t* target,
                                             int stride) const {
  const int width = state_->format.frame_size.width();
  const int height = state_->format.frame_size.height();
  if (width < 16)
    return;
  const int side = width / 16;
  const int row_pixels = stride ? stride / (format_ == Format::kN32 ? 4 : 1) : width;
  const float start = static_cast<float>(
      std::fmod(elapsed.InSecondsF() * 65536 * static_cast<double>(0.2f), 65536));
  const float step = 65535.0f / static_cast<float>(width + height);
  // Squares stay inside frames shorter than the square side.
  const int bottom = std::max(0, height - side);
  const int square_height = std::min(side, height);
  for (const auto& [x0, y0] : {std::pair{0, 0}, std::pair{width - side, 0}, std::pair{0, bottom},
                               std::pair{width - side, bottom}}) {
    for (int y = y0; y < y0 + square_height; ++y) {
      for (int x = x0; x < x0 + side; ++x) {
        const auto v = static_cast<int64_t>(static_cast<float>(x + y) * step + start);
        const uint8_t high = static_cast<uint8_t>((v >> 8) & 0xff);
        const size_t o = static_cast<size_t>(y) * row_pixels + x;
        switch (format_) {
          case Format::kI420:
          case Format::kNV12:
            target[o] = high;
            break;
          case Format::kN32:
            target[4 * o + 1] = high;
            target[4 * o + 2] = high;
            target[4 * o + 3] = high;
            break;
          case Format::kY16:
            target[2 * o] = static_cast<uint8_t>(v & 0xff);
            target[2 * o + 1] = high;
            break;
        }
      }
    }
  }
}

}  // namespace streamcore
