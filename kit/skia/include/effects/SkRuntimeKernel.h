// Copyright Orvo Studio authors.
#ifndef SkRuntimeKernel_DEFINED
#define SkRuntimeKernel_DEFINED

// The C++ bodies of runtime effects. A kernel declares its uniforms and
// children (as the program text would) and evaluates one colour:
// - a shader kernel: the premultiplied colour at a point of the effect's
//   local space;
// - a colour-filter kernel: a premultiplied colour from a premultiplied
//   input colour;
// - a blender kernel: a premultiplied result from source and destination.
// Colours are in the destination (working) colour space, as in the program
// language. Kernels read uniforms by declaration index and evaluate
// children through the context; they must be pure (no state), as they run
// on several threads at once.
//
// Example:
//   SkRuntimeKernels::Register("orvo.tint", {
//       SkRuntimeKernel::Kind::kColorFilter,
//       {{"u_color", SkRuntimeEffect::Uniform::Type::kFloat4}},
//       {},
//       nullptr,
//       [](const SkRuntimeKernelContext& ctx, SkPMColor4f c) {
//         const float* tint = ctx.floats(0);
//         return SkPMColor4f{tint[0] * c.fA, tint[1] * c.fA, tint[2] * c.fA, c.fA};
//       }});
//   // SkSL: "// @kernel orvo.tint\nuniform half4 u_color;\nhalf4 main(half4 c) {...}"

#include <functional>
#include <string>
#include <vector>

#include "include/core/SkColor.h"
#include "include/core/SkPoint.h"
#include "include/effects/SkRuntimeEffect.h"

class SkRuntimeKernelContext;

struct SkRuntimeKernel {
  enum class Kind { kShader, kColorFilter, kBlender };
  struct UniformDecl {
    std::string name;
    SkRuntimeEffect::Uniform::Type type;
    int count = 1;  // array length (1 for a plain value)
    bool isArray = false;
    bool isColor = false;  // layout(color)
  };
  struct ChildDecl {
    std::string name;
    SkRuntimeEffect::ChildType type;
  };
  using ShaderFn = std::function<SkPMColor4f(const SkRuntimeKernelContext&, SkPoint)>;
  using ColorFilterFn = std::function<SkPMColor4f(const SkRuntimeKernelContext&, SkPMColor4f)>;
  using BlenderFn =
      std::function<SkPMColor4f(const SkRuntimeKernelContext&, SkPMColor4f, SkPMColor4f)>;

  Kind kind = Kind::kShader;
  std::vector<UniformDecl> uniforms;
  std::vector<ChildDecl> children;
  ShaderFn shader;
  ColorFilterFn colorFilter;
  BlenderFn blender;
};

// What a kernel sees while it runs: its uniform block and its children.
class SkRuntimeKernelContext {
 public:
  virtual ~SkRuntimeKernelContext() = default;
  // Uniform `index` (declaration order) as floats or ints.
  virtual const float* floats(int index) const = 0;
  virtual const int32_t* ints(int index) const = 0;
  // Child evaluation; a missing child gives transparent black (shaders and
  // blenders) or the input colour (colour filters).
  virtual SkPMColor4f evalShader(int child, SkPoint localPoint) const = 0;
  virtual SkPMColor4f evalColorFilter(int child, SkPMColor4f color) const = 0;
  virtual SkPMColor4f evalBlender(int child, SkPMColor4f src, SkPMColor4f dst) const = 0;
};

class SkRuntimeKernels {
 public:
  // Registers (or replaces) a kernel under `name`. Thread-safe; effects
  // compiled earlier keep the kernel they found.
  static void Register(const std::string& name, SkRuntimeKernel kernel);
  // Null when nothing is registered under `name`.
  static const SkRuntimeKernel* Find(const std::string& name);

 private:
  SkRuntimeKernels() = delete;
};

#endif  // SkRuntimeKernel_DEFINED
