// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_VECTOR_MATH_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_VECTOR_MATH_H_

// Strided float vector primitives of the engine. Plain loops with a
// unit-stride fast path that the compiler vectorises.

#include <cstddef>

namespace blink::vector_math {

void Vadd(const float* a, int a_stride, const float* b, int b_stride, float* dest, int dest_stride, unsigned n);
// dest = a - b.
void Vsub(const float* a, int a_stride, const float* b, int b_stride, float* dest, int dest_stride, unsigned n);
void Vmul(const float* a, int a_stride, const float* b, int b_stride, float* dest, int dest_stride, unsigned n);
void Vsmul(const float* src, int src_stride, const float* scale, float* dest, int dest_stride, unsigned n);
void Vsmul(const float* src, int src_stride, float scale, float* dest, int dest_stride, unsigned n);
void Vsadd(const float* src, int src_stride, const float* addend, float* dest, int dest_stride, unsigned n);
void Vsadd(const float* src, int src_stride, float addend, float* dest, int dest_stride, unsigned n);
// dest += src * scale.
void Vsma(const float* src, int src_stride, const float* scale, float* dest, int dest_stride, unsigned n);
void Vsma(const float* src, int src_stride, float scale, float* dest, int dest_stride, unsigned n);
void Vclip(const float* src, int src_stride, const float* low, const float* high, float* dest, int dest_stride,
           unsigned n);
void Vclip(const float* src, int src_stride, float low, float high, float* dest, int dest_stride, unsigned n);
// *result = largest magnitude (overwritten).
void Vmaxmgv(const float* src, int src_stride, float* result, unsigned n);
// *result = sum of squares (overwritten).
void Vsvesq(const float* src, int src_stride, float* result, unsigned n);
// Complex element-wise product of split-complex vectors (not conjugated).
void Zvmul(const float* real1, const float* imag1, const float* real2, const float* imag2, float* real_dest,
           float* imag_dest, unsigned n);
// dest[i] = sum over k of src[i + k] * filter[k * filter_stride]: a
// correlation, as the convolver hands in a reversed filter pointer with a
// negative stride when it wants a convolution. `prepared_filter` is unused.
void Conv(const float* src, int src_stride, const float* filter, int filter_stride, float* dest, int dest_stride,
          unsigned n, unsigned filter_size, const void* prepared_filter);
// Nothing to prepare here.
void PrepareFilterForConv(const float* filter, int filter_stride, size_t filter_size, void* prepared_filter);

}  // namespace blink::vector_math

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_VECTOR_MATH_H_
