// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_VECTOR_MATH_H_
#define MEDIA_BASE_VECTOR_MATH_H_

// Float vector helpers of the media kit: plain loops the compiler vectorises.

namespace media::vector_math {

// dest[i] = src[i] * scale.
void FMUL(const float src[], float scale, int len, float dest[]);
// dest[i] += src[i] * scale.
void FMAC(const float src[], float scale, int len, float dest[]);

}  // namespace media::vector_math

#endif  // MEDIA_BASE_VECTOR_MATH_H_
