// Copyright Orvo Studio authors.
#ifndef BASE_RANDOM_BIT_GENERATOR_H_
#define BASE_RANDOM_BIT_GENERATOR_H_

// A standard-library UniformRandomBitGenerator over the secure source
// (base::RandUint64), for std::shuffle and the <random> distributions.
// Stateless; any thread.
//
//   std::shuffle(items.begin(), items.end(), base::RandomBitGenerator());

#include <cstdint>
#include <limits>

namespace base {

uint64_t RandUint64();

class RandomBitGenerator {
 public:
  using result_type = uint64_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
  result_type operator()() const { return RandUint64(); }
};

}  // namespace base

#endif  // BASE_RANDOM_BIT_GENERATOR_H_
