// Copyright Orvo Studio authors.
#ifndef SkRuntimeEffect_DEFINED
#define SkRuntimeEffect_DEFINED

// Runtime effects: shaders, colour filters and blenders described by a
// program text. In this kit the program's body is a registered C++ kernel
// (SkRuntimeKernel): the text must carry a marker line
//
//   // @kernel <name>
//
// naming the kernel, and its `uniform` declarations, when it has any, must
// match the kernel's declarations in name, type and order. A text without a
// marker, with an unknown kernel, a kernel of another kind or mismatching
// declarations fails to compile with an error text in the usual form
// ("error: <line>: <message>\n1 error\n").
// Threading: effects and what they make are immutable and shareable.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "include/core/SkBlender.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkData.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkShader.h"
#include "include/core/SkSpan.h"
#include "include/core/SkString.h"

struct SkRuntimeKernel;

class SK_API SkRuntimeEffect : public SkRefCnt {
 public:
  struct Uniform {
    enum class Type {
      kFloat,
      kFloat2,
      kFloat3,
      kFloat4,
      kFloat2x2,
      kFloat3x3,
      kFloat4x4,
      kInt,
      kInt2,
      kInt3,
      kInt4,
    };
    enum Flags {
      kArray_Flag = 0x1,
      kColor_Flag = 0x2,
      kVertex_Flag = 0x4,
      kFragment_Flag = 0x8,
      kHalfPrecision_Flag = 0x10,
    };
    std::string_view name;
    size_t offset;
    Type type;
    int count;
    uint32_t flags;

    bool isArray() const { return (flags & kArray_Flag) != 0; }
    bool isColor() const { return (flags & kColor_Flag) != 0; }
    size_t sizeInBytes() const;
  };

  enum class ChildType {
    kShader,
    kColorFilter,
    kBlender,
  };

  struct Child {
    std::string_view name;
    ChildType type;
    int index;
  };

  class Options {
   public:
    bool forceUnoptimized = false;
  };

  struct Result {
    sk_sp<SkRuntimeEffect> effect;
    SkString errorText;
  };

  static Result MakeForColorFilter(SkString sksl, const Options& options);
  static Result MakeForColorFilter(SkString sksl) {
    return MakeForColorFilter(std::move(sksl), Options{});
  }
  static Result MakeForShader(SkString sksl, const Options& options);
  static Result MakeForShader(SkString sksl) { return MakeForShader(std::move(sksl), Options{}); }
  static Result MakeForBlender(SkString sksl, const Options& options);
  static Result MakeForBlender(SkString sksl) { return MakeForBlender(std::move(sksl), Options{}); }

  class SK_API ChildPtr {
   public:
    ChildPtr() = default;
    ChildPtr(sk_sp<SkShader> s) : fShader(std::move(s)) {}
    ChildPtr(sk_sp<SkColorFilter> cf) : fColorFilter(std::move(cf)) {}
    ChildPtr(sk_sp<SkBlender> b) : fBlender(std::move(b)) {}
    std::optional<ChildType> type() const;
    SkShader* shader() const { return fShader.get(); }
    SkColorFilter* colorFilter() const { return fColorFilter.get(); }
    SkBlender* blender() const { return fBlender.get(); }

   private:
    sk_sp<SkShader> fShader;
    sk_sp<SkColorFilter> fColorFilter;
    sk_sp<SkBlender> fBlender;
  };

  // Null when the uniform data is too small or a child has the wrong kind.
  sk_sp<SkShader> makeShader(sk_sp<const SkData> uniforms,
                             sk_sp<SkShader> children[],
                             size_t childCount,
                             const SkMatrix* localMatrix = nullptr) const;
  sk_sp<SkShader> makeShader(sk_sp<const SkData> uniforms,
                             SkSpan<const ChildPtr> children,
                             const SkMatrix* localMatrix = nullptr) const;
  sk_sp<SkColorFilter> makeColorFilter(sk_sp<const SkData> uniforms) const;
  sk_sp<SkColorFilter> makeColorFilter(sk_sp<const SkData> uniforms,
                                       sk_sp<SkColorFilter> children[],
                                       size_t childCount) const;
  sk_sp<SkColorFilter> makeColorFilter(sk_sp<const SkData> uniforms,
                                       SkSpan<const ChildPtr> children) const;
  sk_sp<SkBlender> makeBlender(sk_sp<const SkData> uniforms,
                               SkSpan<const ChildPtr> children = {}) const;

  const std::string& source() const { return fSource; }
  size_t uniformSize() const { return fUniformSize; }
  SkSpan<const Uniform> uniforms() const {
    return SkSpan<const Uniform>(fUniforms.data(), fUniforms.size());
  }
  SkSpan<const Child> children() const {
    return SkSpan<const Child>(fChildren.data(), fChildren.size());
  }
  const Uniform* findUniform(std::string_view name) const;
  const Child* findChild(std::string_view name) const;
  bool allowShader() const;
  bool allowColorFilter() const;
  bool allowBlender() const;
  const SkRuntimeKernel& kernel() const { return *fKernel; }

  SkRuntimeEffect(std::string source, const SkRuntimeKernel* kernel);

 private:
  std::string fSource;
  const SkRuntimeKernel* fKernel;  // registered kernels live for the process
  std::vector<Uniform> fUniforms;
  std::vector<Child> fChildren;
  size_t fUniformSize = 0;
};

#include "include/effects/SkRuntimeEffectBuilder.h"

#endif  // SkRuntimeEffect_DEFINED
