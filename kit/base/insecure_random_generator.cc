// Copyright Orvo Studio authors.
#include "base/insecure_random_generator.h"

#include "base/rand_util.h"

namespace base {
namespace {

// splitmix64: spreads a seed over the whole state, so that similar seeds
// give unrelated sequences and the state is never all zero in practice.
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

InsecureRandomGenerator::InsecureRandomGenerator() {
  ReseedForTesting(base::RandUint64());
}

void InsecureRandomGenerator::ReseedForTesting(uint64_t seed) {
  const uint64_t first = SplitMix64(seed);
  const uint64_t second = SplitMix64(seed);
  a_ = static_cast<uint32_t>(first);
  b_ = static_cast<uint32_t>(first >> 32);
  c_ = static_cast<uint32_t>(second);
  d_ = static_cast<uint32_t>(second >> 32);
  if ((a_ | b_ | c_ | d_) == 0)
    a_ = 1;  // The one state xoshiro cannot leave.
}

uint32_t InsecureRandomGenerator::RandUint32() {
  const uint32_t result = a_ + d_;
  const uint32_t t = b_ << 9;
  c_ ^= a_;
  d_ ^= b_;
  b_ ^= c_;
  a_ ^= d_;
  c_ ^= t;
  d_ = (d_ << 11) | (d_ >> 21);
  return result;
}

uint64_t InsecureRandomGenerator::RandUint64() {
  const uint64_t high = RandUint32();
  return (high << 32) | RandUint32();
}

double InsecureRandomGenerator::RandDouble() {
  return BitsToOpenEndedUnitInterval(RandUint64());
}

}  // namespace base
