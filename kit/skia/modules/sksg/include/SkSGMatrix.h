// Copyright Orvo Studio authors.
#ifndef SkSGMatrix_DEFINED
#define SkSGMatrix_DEFINED

// A transform holding one matrix (SkMatrix or SkM44); setting a different
// matrix invalidates the effects that use it.

#include <type_traits>

#include "modules/sksg/include/SkSGTransformNode.h"

namespace sksg {

template <typename T>
class Matrix final : public Transform {
 public:
  static_assert(std::is_same<T, SkMatrix>::value || std::is_same<T, SkM44>::value,
                "SkMatrix or SkM44");
  static sk_sp<Matrix> Make(const T& m) { return sk_sp<Matrix>(new Matrix(m)); }

  SG_ATTRIBUTE(Matrix, T, fMatrix)

  bool is44() const override { return std::is_same<T, SkM44>::value; }
  SkMatrix asMatrix() const override {
    if constexpr (std::is_same<T, SkMatrix>::value) {
      return fMatrix;
    } else {
      return fMatrix.asM33();
    }
  }
  SkM44 asM44() const override { return SkM44(fMatrix); }

 protected:
  explicit Matrix(const T& m) : fMatrix(m) {}
  SkRect onRevalidate(InvalidationController*, const SkMatrix&) override {
    return SkRect::MakeEmpty();
  }

 private:
  T fMatrix;
};

}  // namespace sksg

#endif  // SkSGMatrix_DEFINED
