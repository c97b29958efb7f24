// Copyright Orvo Studio authors.
#include "include/effects/SkRuntimeEffect.h"

#include <cctype>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "include/effects/SkRuntimeKernel.h"
#include "src/effects/SkRuntimeEffectObjects.h"

namespace {

using UniformType = SkRuntimeEffect::Uniform::Type;

struct KernelRegistry {
  std::mutex mutex;
  std::map<std::string, const SkRuntimeKernel*> byName;
  std::deque<std::unique_ptr<SkRuntimeKernel>> storage;  // never freed: effects keep pointers
};

KernelRegistry& Registry() {
  static KernelRegistry* registry = new KernelRegistry;
  return *registry;
}

size_t TypeSize(UniformType type) {
  switch (type) {
    case UniformType::kFloat:
      return 4;
    case UniformType::kFloat2:
      return 8;
    case UniformType::kFloat3:
      return 12;
    case UniformType::kFloat4:
      return 16;
    case UniformType::kFloat2x2:
      return 16;
    case UniformType::kFloat3x3:
      return 36;
    case UniformType::kFloat4x4:
      return 64;
    case UniformType::kInt:
      return 4;
    case UniformType::kInt2:
      return 8;
    case UniformType::kInt3:
      return 12;
    case UniformType::kInt4:
      return 16;
  }
  return 0;
}

// The SkSL type names the kernels' declarations correspond to.
bool ParseType(const std::string& name,
               UniformType* type,
               bool* half,
               std::optional<SkRuntimeEffect::ChildType>* child) {
  static const std::map<std::string, UniformType> kTypes = {
      {"float", UniformType::kFloat},       {"float2", UniformType::kFloat2},
      {"float3", UniformType::kFloat3},     {"float4", UniformType::kFloat4},
      {"float2x2", UniformType::kFloat2x2}, {"float3x3", UniformType::kFloat3x3},
      {"float4x4", UniformType::kFloat4x4}, {"int", UniformType::kInt},
      {"int2", UniformType::kInt2},         {"int3", UniformType::kInt3},
      {"int4", UniformType::kInt4},         {"vec2", UniformType::kFloat2},
      {"vec3", UniformType::kFloat3},       {"vec4", UniformType::kFloat4},
      {"mat2", UniformType::kFloat2x2},     {"mat3", UniformType::kFloat3x3},
      {"mat4", UniformType::kFloat4x4},
  };
  *half = false;
  child->reset();
  if (name == "shader") {
    *child = SkRuntimeEffect::ChildType::kShader;
    return true;
  }
  if (name == "colorFilter") {
    *child = SkRuntimeEffect::ChildType::kColorFilter;
    return true;
  }
  if (name == "blender") {
    *child = SkRuntimeEffect::ChildType::kBlender;
    return true;
  }
  std::string key = name;
  if (key.rfind("half", 0) == 0) {
    key = "float" + key.substr(4);
    *half = true;
  }
  auto it = kTypes.find(key);
  if (it == kTypes.end())
    return false;
  *type = it->second;
  return true;
}

struct Declaration {
  int line;
  std::string typeName;
  std::string name;
  int count = 1;
  bool isArray = false;
  bool isColor = false;
};

struct Token {
  std::string text;
  int line;
};

// Splits the program into tokens, dropping comments; returns the kernel
// marker (name and line) found in a line comment.
std::vector<Token> Tokenize(const std::string& src, std::string* kernelName, int* kernelLine) {
  std::vector<Token> tokens;
  int line = 1;
  size_t i = 0;
  while (i < src.size()) {
    char c = src[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
      size_t end = src.find('\n', i);
      if (end == std::string::npos)
        end = src.size();
      std::string comment = src.substr(i + 2, end - i - 2);
      size_t at = comment.find("@kernel");
      if (at != std::string::npos && kernelName->empty()) {
        size_t start = comment.find_first_not_of(" \t", at + 7);
        if (start != std::string::npos) {
          size_t stop = comment.find_first_of(" \t\r", start);
          *kernelName =
              comment.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
          *kernelLine = line;
        }
      }
      i = end;
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
      size_t end = src.find("*/", i + 2);
      if (end == std::string::npos)
        end = src.size();
      for (size_t k = i; k < end; ++k) {
        if (src[k] == '\n')
          ++line;
      }
      i = end + 2;
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      size_t start = i;
      while (i < src.size() && (std::isalnum(static_cast<unsigned char>(src[i])) || src[i] == '_'))
        ++i;
      tokens.push_back({src.substr(start, i - start), line});
    } else {
      tokens.push_back({std::string(1, c), line});
      ++i;
    }
  }
  return tokens;
}

// Top-level `[layout(...)] uniform <type> <name>[\[N\]];` declarations.
bool ParseUniforms(const std::vector<Token>& tokens,
                   std::vector<Declaration>* out,
                   std::string* error) {
  int depth = 0;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& t = tokens[i].text;
    if (t == "{")
      ++depth;
    if (t == "}")
      --depth;
    if (depth != 0 || t != "uniform")
      continue;
    Declaration d;
    d.line = tokens[i].line;
    // layout(color) before the keyword.
    if (i >= 4 && tokens[i - 1].text == ")") {
      for (size_t k = i - 1; k > 0 && tokens[k].text != "layout"; --k) {
        if (tokens[k].text == "color")
          d.isColor = true;
      }
    }
    if (i + 3 >= tokens.size()) {
      *error = "error: " + std::to_string(d.line) + ": malformed uniform declaration\n1 error\n";
      return false;
    }
    d.typeName = tokens[i + 1].text;
    d.name = tokens[i + 2].text;
    size_t k = i + 3;
    if (tokens[k].text == "[") {
      if (k + 2 >= tokens.size() || tokens[k + 2].text != "]") {
        *error = "error: " + std::to_string(d.line) + ": malformed array size\n1 error\n";
        return false;
      }
      d.count = std::atoi(tokens[k + 1].text.c_str());
      d.isArray = true;
      if (d.count <= 0) {
        *error = "error: " + std::to_string(d.line) + ": array size must be positive\n1 error\n";
        return false;
      }
      k += 3;
    }
    if (k >= tokens.size() || tokens[k].text != ";") {
      *error = "error: " + std::to_string(d.line) + ": expected ';'\n1 error\n";
      return false;
    }
    out->push_back(d);
  }
  return true;
}

const char* KindName(SkRuntimeKernel::Kind kind) {
  switch (kind) {
    case SkRuntimeKernel::Kind::kShader:
      return "a shader";
    case SkRuntimeKernel::Kind::kColorFilter:
      return "a color filter";
    case SkRuntimeKernel::Kind::kBlender:
      return "a blender";
  }
  return "";
}

SkRuntimeEffect::Result Make(SkString sksl, SkRuntimeKernel::Kind kind) {
  SkRuntimeEffect::Result result;
  std::string source(sksl.c_str());
  std::string kernelName;
  int kernelLine = 1;
  std::vector<Token> tokens = Tokenize(source, &kernelName, &kernelLine);
  if (kernelName.empty()) {
    result.errorText = SkString(
        "error: 1: the program names no kernel (expected a line '// @kernel <name>')\n1 error\n");
    return result;
  }
  const SkRuntimeKernel* kernel = SkRuntimeKernels::Find(kernelName);
  if (!kernel) {
    result.errorText =
        SkStringPrintf("error: %d: unknown kernel '%s'\n1 error\n", kernelLine, kernelName.c_str());
    return result;
  }
  if (kernel->kind != kind) {
    result.errorText = SkStringPrintf("error: %d: kernel '%s' is not %s\n1 error\n", kernelLine,
                                      kernelName.c_str(), KindName(kind));
    return result;
  }
  bool hasFunction = kind == SkRuntimeKernel::Kind::kShader ? static_cast<bool>(kernel->shader)
                     : kind == SkRuntimeKernel::Kind::kColorFilter
                         ? static_cast<bool>(kernel->colorFilter)
                         : static_cast<bool>(kernel->blender);
  if (!hasFunction) {
    result.errorText = SkStringPrintf("error: %d: kernel '%s' has no body\n1 error\n", kernelLine,
                                      kernelName.c_str());
    return result;
  }
  std::vector<Declaration> declarations;
  std::string error;
  if (!ParseUniforms(tokens, &declarations, &error)) {
    result.errorText = SkString(error);
    return result;
  }
  if (!declarations.empty()) {
    // The program's declarations must be the kernel's, in order.
    size_t uniformIndex = 0, childIndex = 0;
    for (const Declaration& d : declarations) {
      UniformType type;
      bool half;
      std::optional<SkRuntimeEffect::ChildType> child;
      if (!ParseType(d.typeName, &type, &half, &child)) {
        result.errorText = SkStringPrintf("error: %d: unsupported uniform type '%s'\n1 error\n",
                                          d.line, d.typeName.c_str());
        return result;
      }
      if (child) {
        if (childIndex >= kernel->children.size() || kernel->children[childIndex].name != d.name ||
            kernel->children[childIndex].type != *child) {
          result.errorText =
              SkStringPrintf("error: %d: child '%s' does not match kernel '%s'\n1 error\n", d.line,
                             d.name.c_str(), kernelName.c_str());
          return result;
        }
        ++childIndex;
        continue;
      }
      if (uniformIndex >= kernel->uniforms.size() ||
          kernel->uniforms[uniformIndex].name != d.name ||
          kernel->uniforms[uniformIndex].type != type ||
          kernel->uniforms[uniformIndex].isArray != d.isArray ||
          (d.isArray && kernel->uniforms[uniformIndex].count != d.count)) {
        result.errorText =
            SkStringPrintf("error: %d: uniform '%s' does not match kernel '%s'\n1 error\n", d.line,
                           d.name.c_str(), kernelName.c_str());
        return result;
      }
      ++uniformIndex;
    }
    if (uniformIndex != kernel->uniforms.size() || childIndex != kernel->children.size()) {
      result.errorText = SkStringPrintf(
          "error: %d: the program declares fewer uniforms than kernel '%s'\n1 error\n", kernelLine,
          kernelName.c_str());
      return result;
    }
  }
  result.effect = sk_make_sp<SkRuntimeEffect>(source, kernel);
  return result;
}

bool ChildrenMatch(const SkRuntimeEffect& effect,
                   SkSpan<const SkRuntimeEffect::ChildPtr> children) {
  if (children.size() != effect.children().size())
    return false;
  for (size_t i = 0; i < children.size(); ++i) {
    std::optional<SkRuntimeEffect::ChildType> type = children[i].type();
    // A null child is allowed for any slot.
    if (type && *type != effect.children()[i].type)
      return false;
  }
  return true;
}

}  // namespace

size_t SkRuntimeEffect::Uniform::sizeInBytes() const {
  return TypeSize(type) * static_cast<size_t>(count);
}

std::optional<SkRuntimeEffect::ChildType> SkRuntimeEffect::ChildPtr::type() const {
  if (fShader)
    return ChildType::kShader;
  if (fColorFilter)
    return ChildType::kColorFilter;
  if (fBlender)
    return ChildType::kBlender;
  return std::nullopt;
}

SkRuntimeEffect::SkRuntimeEffect(std::string source, const SkRuntimeKernel* kernel)
    : fSource(std::move(source)), fKernel(kernel) {
  size_t offset = 0;
  for (const SkRuntimeKernel::UniformDecl& d : kernel->uniforms) {
    Uniform u;
    u.name = d.name;
    u.offset = offset;
    u.type = d.type;
    u.count = d.isArray ? d.count : 1;
    u.flags = (d.isArray ? Uniform::kArray_Flag : 0) | (d.isColor ? Uniform::kColor_Flag : 0);
    offset += u.sizeInBytes();
    fUniforms.push_back(u);
  }
  fUniformSize = offset;
  for (size_t i = 0; i < kernel->children.size(); ++i) {
    fChildren.push_back({kernel->children[i].name, kernel->children[i].type, static_cast<int>(i)});
  }
}

SkRuntimeEffect::Result SkRuntimeEffect::MakeForColorFilter(SkString sksl, const Options&) {
  return Make(std::move(sksl), SkRuntimeKernel::Kind::kColorFilter);
}

SkRuntimeEffect::Result SkRuntimeEffect::MakeForShader(SkString sksl, const Options&) {
  return Make(std::move(sksl), SkRuntimeKernel::Kind::kShader);
}

SkRuntimeEffect::Result SkRuntimeEffect::MakeForBlender(SkString sksl, const Options&) {
  return Make(std::move(sksl), SkRuntimeKernel::Kind::kBlender);
}

const SkRuntimeEffect::Uniform* SkRuntimeEffect::findUniform(std::string_view name) const {
  for (const Uniform& u : fUniforms) {
    if (u.name == name)
      return &u;
  }
  return nullptr;
}

const SkRuntimeEffect::Child* SkRuntimeEffect::findChild(std::string_view name) const {
  for (const Child& c : fChildren) {
    if (c.name == name)
      return &c;
  }
  return nullptr;
}

bool SkRuntimeEffect::allowShader() const {
  return fKernel->kind == SkRuntimeKernel::Kind::kShader;
}
bool SkRuntimeEffect::allowColorFilter() const {
  return fKernel->kind == SkRuntimeKernel::Kind::kColorFilter;
}
bool SkRuntimeEffect::allowBlender() const {
  return fKernel->kind == SkRuntimeKernel::Kind::kBlender;
}

sk_sp<SkShader> SkRuntimeEffect::makeShader(sk_sp<const SkData> uniforms,
                                            sk_sp<SkShader> children[],
                                            size_t childCount,
                                            const SkMatrix* localMatrix) const {
  std::vector<ChildPtr> ptrs;
  for (size_t i = 0; i < childCount; ++i)
    ptrs.emplace_back(children[i]);
  return this->makeShader(std::move(uniforms), SkSpan<const ChildPtr>(ptrs.data(), ptrs.size()),
                          localMatrix);
}

sk_sp<SkShader> SkRuntimeEffect::makeShader(sk_sp<const SkData> uniforms,
                                            SkSpan<const ChildPtr> children,
                                            const SkMatrix* localMatrix) const {
  if (!this->allowShader())
    return nullptr;
  if (!uniforms)
    uniforms = SkData::MakeZeroInitialized(fUniformSize);
  if (uniforms->size() != fUniformSize || !ChildrenMatch(*this, children))
    return nullptr;
  sk_sp<SkShader> shader =
      SkMakeRuntimeShader(sk_ref_sp(this), std::move(uniforms),
                          std::vector<ChildPtr>(children.begin(), children.end()));
  if (localMatrix && !localMatrix->isIdentity())
    return shader->makeWithLocalMatrix(*localMatrix);
  return shader;
}

sk_sp<SkColorFilter> SkRuntimeEffect::makeColorFilter(sk_sp<const SkData> uniforms) const {
  return this->makeColorFilter(std::move(uniforms), SkSpan<const ChildPtr>());
}

sk_sp<SkColorFilter> SkRuntimeEffect::makeColorFilter(sk_sp<const SkData> uniforms,
                                                      sk_sp<SkColorFilter> children[],
                                                      size_t childCount) const {
  std::vector<ChildPtr> ptrs;
  for (size_t i = 0; i < childCount; ++i)
    ptrs.emplace_back(children[i]);
  return this->makeColorFilter(std::move(uniforms),
                               SkSpan<const ChildPtr>(ptrs.data(), ptrs.size()));
}

sk_sp<SkColorFilter> SkRuntimeEffect::makeColorFilter(sk_sp<const SkData> uniforms,
                                                      SkSpan<const ChildPtr> children) const {
  if (!this->allowColorFilter())
    return nullptr;
  if (!uniforms)
    uniforms = SkData::MakeZeroInitialized(fUniformSize);
  if (uniforms->size() != fUniformSize || !ChildrenMatch(*this, children))
    return nullptr;
  return SkMakeRuntimeColorFilter(sk_ref_sp(this), std::move(uniforms),
                                  std::vector<ChildPtr>(children.begin(), children.end()));
}

sk_sp<SkBlender> SkRuntimeEffect::makeBlender(sk_sp<const SkData> uniforms,
                                              SkSpan<const ChildPtr> children) const {
  if (!this->allowBlender())
    return nullptr;
  if (!uniforms)
    uniforms = SkData::MakeZeroInitialized(fUniformSize);
  if (uniforms->size() != fUniformSize || !ChildrenMatch(*this, children))
    return nullptr;
  return SkMakeRuntimeBlender(sk_ref_sp(this), std::move(uniforms),
                              std::vector<ChildPtr>(children.begin(), children.end()));
}

void SkRuntimeKernels::Register(const std::string& name, SkRuntimeKernel kernel) {
  KernelRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.storage.push_back(std::make_unique<SkRuntimeKernel>(std::move(kernel)));
  registry.byName[name] = registry.storage.back().get();
}

const SkRuntimeKernel* SkRuntimeKernels::Find(const std::string& name) {
  KernelRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto it = registry.byName.find(name);
  return it == registry.byName.end() ? nullptr : it->second;
}

SkRuntimeEffectBuilder::SkRuntimeEffectBuilder(sk_sp<SkRuntimeEffect> effect)
    : fEffect(std::move(effect)),
      fUniforms(SkData::MakeZeroInitialized(fEffect->uniformSize())),
      fChildren(fEffect->children().size()) {}

SkRuntimeEffectBuilder::SkRuntimeEffectBuilder(sk_sp<SkRuntimeEffect> effect,
                                               sk_sp<SkData> uniforms)
    : fEffect(std::move(effect)),
      fUniforms(std::move(uniforms)),
      fChildren(fEffect->children().size()) {}

uint8_t* SkRuntimeEffectBuilder::writableUniformData() {
  // Uniform data may already be shared with a made object: copy on write.
  if (!fUniforms->unique())
    fUniforms = SkData::MakeWithCopy(fUniforms->data(), fUniforms->size());
  return static_cast<uint8_t*>(fUniforms->writable_data());
}

bool SkRuntimeEffectBuilder::BuilderUniform::write(const void* data, size_t size) {
  if (!fVar || size != fVar->sizeInBytes())
    return false;
  std::memcpy(fOwner->writableUniformData() + fVar->offset, data, size);
  return true;
}

SkRuntimeEffectBuilder::BuilderChild& SkRuntimeEffectBuilder::BuilderChild::operator=(
    sk_sp<SkShader> shader) {
  if (fChild && fChild->type == SkRuntimeEffect::ChildType::kShader) {
    fOwner->fChildren[static_cast<size_t>(fChild->index)] = std::move(shader);
  }
  return *this;
}

SkRuntimeEffectBuilder::BuilderChild& SkRuntimeEffectBuilder::BuilderChild::operator=(
    sk_sp<SkColorFilter> cf) {
  if (fChild && fChild->type == SkRuntimeEffect::ChildType::kColorFilter) {
    fOwner->fChildren[static_cast<size_t>(fChild->index)] = std::move(cf);
  }
  return *this;
}

SkRuntimeEffectBuilder::BuilderChild& SkRuntimeEffectBuilder::BuilderChild::operator=(
    sk_sp<SkBlender> blender) {
  if (fChild && fChild->type == SkRuntimeEffect::ChildType::kBlender) {
    fOwner->fChildren[static_cast<size_t>(fChild->index)] = std::move(blender);
  }
  return *this;
}

SkRuntimeEffectBuilder::BuilderChild& SkRuntimeEffectBuilder::BuilderChild::operator=(
    std::nullptr_t) {
  if (fChild)
    fOwner->fChildren[static_cast<size_t>(fChild->index)] = SkRuntimeEffect::ChildPtr();
  return *this;
}

sk_sp<SkShader> SkRuntimeShaderBuilder::makeShader(const SkMatrix* localMatrix) const {
  return fEffect->makeShader(fUniforms, this->children(), localMatrix);
}

sk_sp<SkColorFilter> SkRuntimeColorFilterBuilder::makeColorFilter() const {
  return fEffect->makeColorFilter(fUniforms, this->children());
}

sk_sp<SkBlender> SkRuntimeBlendBuilder::makeBlender() const {
  return fEffect->makeBlender(fUniforms, this->children());
}
