// Copyright Orvo Studio authors.
#include "media/base/vector_math.h"

namespace media::vector_math {

void FMUL(const float src[], float scale, int len, float dest[]) {
  for (int i = 0; i < len; ++i) {
    dest[i] = src[i] * scale;
  }
}

void FMAC(const float src[], float scale, int len, float dest[]) {
  for (int i = 0; i < len; ++i) {
    dest[i] += src[i] * scale;
  }
}

}  // namespace media::vector_math
