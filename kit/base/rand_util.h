// Copyright Orvo Studio authors.
#ifndef BASE_RAND_UTIL_H_
#define BASE_RAND_UTIL_H_

// Random numbers from the kernel's cryptographically secure generator
// (getrandom(2)), fit for tokens and keys, uniform without modulo bias.
// Thread-safe; they never fail (a machine without a working random source
// is not one we can run on, which is checked). InsecureRandomGenerator is the
// cheap, predictable kind for jitter and sampling.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "base/time/time.h"

namespace base {

uint64_t RandUint64();

// A number in [min, max], both included. min <= max (checked).
int RandInt(int min, int max);

// A number in [0, range). range > 0 (checked).
uint64_t RandGenerator(uint64_t range);

// A number in [0, 1).
double RandDouble();
float RandFloat();

// A duration in [start, limit). start < limit (checked).
TimeDelta RandTimeDelta(TimeDelta start, TimeDelta limit);
// A duration in [0, limit). limit > 0 (checked).
TimeDelta RandTimeDeltaUpTo(TimeDelta limit);

// Maps 64 random bits onto [0, 1) evenly.
double BitsToOpenEndedUnitInterval(uint64_t bits);
float BitsToOpenEndedUnitIntervalF(uint64_t bits);

void RandBytes(void* output, size_t output_length);
void RandBytes(std::span<uint8_t> output);
std::string RandBytesAsString(size_t length);
std::vector<uint8_t> RandBytesAsVector(size_t length);

}  // namespace base

#include "base/insecure_random_generator.h"  // IWYU pragma: export
#include "base/random_bit_generator.h"       // IWYU pragma: export

#endif  // BASE_RAND_UTIL_H_
