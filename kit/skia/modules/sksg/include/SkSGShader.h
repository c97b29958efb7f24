// Copyright Orvo Studio authors.
#ifndef SkSGShader_DEFINED
#define SkSGShader_DEFINED

// A node that produces an SkShader, rebuilt on revalidation.

#include "include/core/SkShader.h"
#include "modules/sksg/include/SkSGNode.h"

namespace sksg {

class Shader : public Node {
 public:
  // The shader made at the last revalidation (null before it).
  const sk_sp<SkShader>& getShader() const { return fShader; }

 protected:
  Shader() : Node(kBubbleDamage_Trait) {}
  SkRect onRevalidate(InvalidationController*, const SkMatrix&) final;
  virtual sk_sp<SkShader> onRevalidateShader() = 0;

 private:
  sk_sp<SkShader> fShader;
};

}  // namespace sksg

#endif  // SkSGShader_DEFINED
