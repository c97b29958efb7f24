// Copyright Orvo Studio authors.
#include "ui/gfx/shared_pixel_buffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace gfx {
namespace {

constexpr uint32_t kNV12 = 0x34323076;

base::ScopedFD MakeMemfd(uint64_t size, unsigned seals) {
  base::ScopedFD fd(memfd_create("test", MFD_CLOEXEC | MFD_ALLOW_SEALING));
  EXPECT_EQ(ftruncate(fd.get(), static_cast<off_t>(size)), 0);
  if (seals)
    EXPECT_EQ(fcntl(fd.get(), F_ADD_SEALS, seals), 0);
  return fd;
}

TEST(SharedPixelBufferTest, PeerSeesThePixelsOfACreatedBuffer) {
  auto made = SharedPixelBuffer::Create(7, kNV12, 64, 32);
  ASSERT_TRUE(made.has_value());
  (*made)->writable_plane(0)[5] = 16;
  (*made)->writable_plane(1)[3] = 128;
  auto peer = SharedPixelBuffer::Import(7, kNV12, 64, 32, 64, 64,
                                        base::ScopedFD(dup((*made)->fd())));
  ASSERT_TRUE(peer.has_value());
  EXPECT_EQ((*peer)->plane(0)[5], 16);
  EXPECT_EQ((*peer)->plane(1)[3], 128);
  EXPECT_FALSE((*peer)->writable());
}

TEST(SharedPixelBufferTest, ImportRefusesWhatCouldHurtTheReader) {
  struct Case {
    const char* what;
    uint64_t file_size;
    unsigned seals;
    int width, height;
    uint32_t luma_stride, chroma_stride;
    SharedPixelBufferError error;
  };
  const uint64_t exact = 64 * 32 + 64 * 16;
  const Case cases[] = {
      {"no seals", exact, 0, 64, 32, 64, 64, SharedPixelBufferError::kNotSealed},
      {"grow seal only", exact, F_SEAL_GROW, 64, 32, 64, 64, SharedPixelBufferError::kNotSealed},
      {"one byte short", exact - 1, F_SEAL_SHRINK, 64, 32, 64, 64,
       SharedPixelBufferError::kTooSmall},
      {"strides larger than the file", exact, F_SEAL_SHRINK, 64, 32, 128, 64,
       SharedPixelBufferError::kTooSmall},
      {"stride below width", exact, F_SEAL_SHRINK, 64, 32, 32, 64,
       SharedPixelBufferError::kInvalidGeometry},
      {"odd height", exact, F_SEAL_SHRINK, 64, 31, 64, 64,
       SharedPixelBufferError::kInvalidGeometry},
      {"huge width", exact, F_SEAL_SHRINK, 1 << 20, 2, 1 << 20, 1 << 20,
       SharedPixelBufferError::kInvalidGeometry},
  };
  for (const Case& c : cases) {
    auto result = SharedPixelBuffer::Import(1, kNV12, c.width, c.height, c.luma_stride,
                                            c.chroma_stride, MakeMemfd(c.file_size, c.seals));
    ASSERT_FALSE(result.has_value()) << c.what;
    EXPECT_EQ(result.error(), c.error) << c.what;
  }
  auto sealed = SharedPixelBuffer::Import(1, kNV12, 64, 32, 64, 64,
                                          MakeMemfd(exact, F_SEAL_SHRINK));
  EXPECT_TRUE(sealed.has_value());
}

TEST(SharedPixelBufferTest, CreatedBufferCannotShrink) {
  auto made = SharedPixelBuffer::Create(1, kNV12, 16, 16);
  ASSERT_TRUE(made.has_value());
  EXPECT_NE(ftruncate((*made)->fd(), 1), 0);
}

}  // namespace
}  // namespace gfx
