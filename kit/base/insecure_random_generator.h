// Copyright Orvo Studio authors.
#ifndef BASE_INSECURE_RANDOM_GENERATOR_H_
#define BASE_INSECURE_RANDOM_GENERATOR_H_

// A fast, predictable generator (xoshiro128+ for 32 bits, two of them for
// 64) seeded from the secure source. For back-off jitter and sampling only:
// never for anything an attacker must not guess.
//
// Threading: not thread-safe; keep one per sequence.

#include <cstdint>

namespace base {

class InsecureRandomGenerator {
 public:
  InsecureRandomGenerator();

  // Makes the sequence repeatable, for tests.
  void ReseedForTesting(uint64_t seed);

  uint32_t RandUint32();
  uint64_t RandUint64();
  // In [0, 1).
  double RandDouble();

 private:
  uint32_t a_ = 0, b_ = 0, c_ = 0, d_ = 0;
};

}  // namespace base

#endif  // BASE_INSECURE_RANDOM_GENERATOR_H_
