// Copyright Orvo Studio authors.
#ifndef SkSGTransformNode_DEFINED
#define SkSGTransformNode_DEFINED

// A transformation node: something that yields a matrix for effects to
// apply. Changes bubble to the effects observing it.

#include "include/core/SkM44.h"
#include "modules/sksg/include/SkSGNode.h"

namespace sksg {

class Transform : public Node {
 public:
  // a applied after b (a * b).
  static sk_sp<Transform> MakeConcat(sk_sp<Transform> a, sk_sp<Transform> b);
  static sk_sp<Transform> MakeInverse(sk_sp<Transform> t);

  virtual bool is44() const = 0;
  virtual SkMatrix asMatrix() const = 0;
  virtual SkM44 asM44() const = 0;

 protected:
  Transform() : Node(kBubbleDamage_Trait) {}
};

}  // namespace sksg

#endif  // SkSGTransformNode_DEFINED
