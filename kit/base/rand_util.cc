// Copyright Orvo Studio authors.
#include "base/rand_util.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

#include "base/check.h"
#include "base/check_op.h"

namespace base {
namespace {

// /dev/urandom for kernels without getrandom(2) (before 3.17).
void ReadUrandom(uint8_t* output, size_t length) {
  const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  CHECK_GE(fd, 0) << "no getrandom and no /dev/urandom";
  while (length > 0) {
    const ssize_t n = read(fd, output, length);
    if (n < 0 && errno == EINTR)
      continue;
    CHECK_GT(n, 0) << "reading /dev/urandom failed";
    output += n;
    length -= static_cast<size_t>(n);
  }
  close(fd);
}

}  // namespace

void RandBytes(void* output, size_t output_length) {
  auto* bytes = static_cast<uint8_t*>(output);
  while (output_length > 0) {
    const ssize_t n = getrandom(bytes, output_length, 0);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && errno == ENOSYS) {
      ReadUrandom(bytes, output_length);
      return;
    }
    // Without secure random bytes no token or key of ours would be safe.
    CHECK_GT(n, 0) << "getrandom failed, errno " << errno;
    bytes += n;
    output_length -= static_cast<size_t>(n);
  }
}

void RandBytes(std::span<uint8_t> output) {
  RandBytes(output.data(), output.size());
}

std::string RandBytesAsString(size_t length) {
  std::string result(length, '\0');
  RandBytes(result.data(), length);
  return result;
}

std::vector<uint8_t> RandBytesAsVector(size_t length) {
  std::vector<uint8_t> result(length);
  RandBytes(result.data(), length);
  return result;
}

uint64_t RandUint64() {
  uint64_t number;
  RandBytes(&number, sizeof(number));
  return number;
}

uint64_t RandGenerator(uint64_t range) {
  CHECK_GT(range, 0u);
  // Take only numbers below the largest multiple of `range`, so that every
  // remainder is equally likely.
  const uint64_t max_acceptable = std::numeric_limits<uint64_t>::max() -
                                  (std::numeric_limits<uint64_t>::max() % range + 1) % range;
  uint64_t value;
  do {
    value = RandUint64();
  } while (value > max_acceptable);
  return value % range;
}

int RandInt(int min, int max) {
  CHECK_LE(min, max);
  const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1;
  return static_cast<int>(min + static_cast<int64_t>(RandGenerator(range)));
}

double BitsToOpenEndedUnitInterval(uint64_t bits) {
  // The 53 high bits fill a double's mantissa exactly, so every value is
  // equally likely and 1.0 is never reached.
  static_assert(std::numeric_limits<double>::radix == 2 &&
                std::numeric_limits<double>::digits == 53);
  return std::ldexp(static_cast<double>(bits >> 11), -53);
}

float BitsToOpenEndedUnitIntervalF(uint64_t bits) {
  static_assert(std::numeric_limits<float>::digits == 24);
  return std::ldexp(static_cast<float>(bits >> 40), -24);
}

double RandDouble() {
  return BitsToOpenEndedUnitInterval(RandUint64());
}

float RandFloat() {
  return BitsToOpenEndedUnitIntervalF(RandUint64());
}

TimeDelta RandTimeDelta(TimeDelta start, TimeDelta limit) {
  CHECK_LT(start, limit);
  const uint64_t range = static_cast<uint64_t>((limit - start).InMicroseconds());
  return start + Microseconds(static_cast<int64_t>(RandGenerator(range)));
}

TimeDelta RandTimeDeltaUpTo(TimeDelta limit) {
  return RandTimeDelta(TimeDelta(), limit);
}

}  // namespace base
