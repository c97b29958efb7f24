// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/vector_math.h"

#include <algorithm>
#include <cmath>

namespace blink::vector_math {

namespace {

// Unit strides take a loop without index arithmetic, which GCC vectorises;
// others take the general loop.
template <typename Op>
void Binary(const float* a, int as, const float* b, int bs, float* d, int ds, unsigned n, Op op) {
  if (as == 1 && bs == 1 && ds == 1) {
    for (unsigned i = 0; i < n; ++i) {
      d[i] = op(a[i], b[i]);
    }
    return;
  }
  for (unsigned i = 0; i < n; ++i, a += as, b += bs, d += ds) {
    *d = op(*a, *b);
  }
}

template <typename Op>
void Unary(const float* s, int ss, float* d, int ds, unsigned n, Op op) {
  if (ss == 1 && ds == 1) {
    for (unsigned i = 0; i < n; ++i) {
      d[i] = op(s[i], d[i]);
    }
    return;
  }
  for (unsigned i = 0; i < n; ++i, s += ss, d += ds) {
    *d = op(*s, *d);
  }
}

}  // namespace

void Vadd(const float* a, int as, const float* b, int bs, float* d, int ds, unsigned n) {
  Binary(a, as, b, bs, d, ds, n, [](float x, float y) { return x + y; });
}
void Vsub(const float* a, int as, const float* b, int bs, float* d, int ds, unsigned n) {
  Binary(a, as, b, bs, d, ds, n, [](float x, float y) { return x - y; });
}
void Vmul(const float* a, int as, const float* b, int bs, float* d, int ds, unsigned n) {
  Binary(a, as, b, bs, d, ds, n, [](float x, float y) { return x * y; });
}
void Vsmul(const float* s, int ss, float k, float* d, int ds, unsigned n) {
  Unary(s, ss, d, ds, n, [k](float x, float) { return x * k; });
}
void Vsmul(const float* s, int ss, const float* k, float* d, int ds, unsigned n) {
  Vsmul(s, ss, *k, d, ds, n);
}
void Vsadd(const float* s, int ss, float k, float* d, int ds, unsigned n) {
  Unary(s, ss, d, ds, n, [k](float x, float) { return x + k; });
}
void Vsadd(const float* s, int ss, const float* k, float* d, int ds, unsigned n) {
  Vsadd(s, ss, *k, d, ds, n);
}
void Vsma(const float* s, int ss, float k, float* d, int ds, unsigned n) {
  Unary(s, ss, d, ds, n, [k](float x, float y) { return y + x * k; });
}
void Vsma(const float* s, int ss, const float* k, float* d, int ds, unsigned n) {
  Vsma(s, ss, *k, d, ds, n);
}
void Vclip(const float* s, int ss, float lo, float hi, float* d, int ds, unsigned n) {
  Unary(s, ss, d, ds, n, [lo, hi](float x, float) { return std::clamp(x, lo, hi); });
}
void Vclip(const float* s, int ss, const float* lo, const float* hi, float* d, int ds, unsigned n) {
  Vclip(s, ss, *lo, *hi, d, ds, n);
}

void Vmaxmgv(const float* s, int ss, float* result, unsigned n) {
  float m = 0.0f;
  for (unsigned i = 0; i < n; ++i, s += ss) {
    m = std::max(m, std::fabs(*s));
  }
  *result = m;
}

void Vsvesq(const float* s, int ss, float* result, unsigned n) {
  float sum = 0.0f;
  for (unsigned i = 0; i < n; ++i, s += ss) {
    sum += *s * *s;
  }
  *result = sum;
}

void Zvmul(const float* r1, const float* i1, const float* r2, const float* i2, float* rd, float* id, unsigned n) {
  for (unsigned i = 0; i < n; ++i) {
    // Both results depend on both inputs: compute before storing, as the
    // destination may alias an input.
    const float re = r1[i] * r2[i] - i1[i] * i2[i];
    const float im = r1[i] * i2[i] + i1[i] * r2[i];
    rd[i] = re;
    id[i] = im;
  }
}

void Conv(const float* s, int ss, const float* f, int fs, float* d, int ds, unsigned n, unsigned filter_size,
          const void* /*prepared_filter*/) {
  for (unsigned i = 0; i < n; ++i) {
    float sum = 0.0f;
    for (unsigned k = 0; k < filter_size; ++k) {
      sum += s[static_cast<ptrdiff_t>(i + k) * ss] * f[static_cast<ptrdiff_t>(k) * fs];
    }
    d[static_cast<ptrdiff_t>(i) * ds] = sum;
  }
}

void PrepareFilterForConv(const float*, int, size_t, void*) {}

}  // namespace blink::vector_math
