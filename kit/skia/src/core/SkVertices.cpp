// Copyright Orvo Studio authors.
#include "include/core/SkVertices.h"

#include <atomic>
#include <cstring>

namespace {
uint32_t NextVerticesID() {
  static std::atomic<uint32_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

SkVertices::Builder::Builder(VertexMode mode, int vertexCount, int indexCount, uint32_t flags) {
  if (vertexCount < 0 || indexCount < 0 || mode < kTriangles_VertexMode || mode > kLast_VertexMode)
    return;
  fVertices = sk_sp<SkVertices>(new SkVertices);
  fVertices->fMode = mode;
  fVertices->fPositions.resize(static_cast<size_t>(vertexCount));
  if (flags & kHasTexCoords_BuilderFlag)
    fVertices->fTexs.resize(static_cast<size_t>(vertexCount));
  if (flags & kHasColors_BuilderFlag)
    fVertices->fColors.resize(static_cast<size_t>(vertexCount));
  fVertices->fIndices.resize(static_cast<size_t>(indexCount));
}

SkPoint* SkVertices::Builder::positions() {
  return fVertices ? fVertices->fPositions.data() : nullptr;
}
uint16_t* SkVertices::Builder::indices() {
  return fVertices && !fVertices->fIndices.empty() ? fVertices->fIndices.data() : nullptr;
}
SkPoint* SkVertices::Builder::texCoords() {
  return fVertices && !fVertices->fTexs.empty() ? fVertices->fTexs.data() : nullptr;
}
SkColor* SkVertices::Builder::colors() {
  return fVertices && !fVertices->fColors.empty() ? fVertices->fColors.data() : nullptr;
}

sk_sp<SkVertices> SkVertices::Builder::detach() {
  if (!fVertices)
    return nullptr;
  fVertices->computeBounds();
  fVertices->fUniqueID = NextVerticesID();
  return std::move(fVertices);
}

sk_sp<SkVertices> SkVertices::MakeCopy(VertexMode mode,
                                       int vertexCount,
                                       const SkPoint positions[],
                                       const SkPoint texs[],
                                       const SkColor colors[],
                                       int indexCount,
                                       const uint16_t indices[]) {
  if (!positions && vertexCount > 0)
    return nullptr;
  uint32_t flags = (texs ? kHasTexCoords_BuilderFlag : 0) | (colors ? kHasColors_BuilderFlag : 0);
  Builder builder(mode, vertexCount, indices ? indexCount : 0, flags);
  if (!builder.isValid())
    return nullptr;
  size_t n = static_cast<size_t>(vertexCount);
  if (n)
    std::memcpy(builder.positions(), positions, n * sizeof(SkPoint));
  if (texs && n)
    std::memcpy(builder.texCoords(), texs, n * sizeof(SkPoint));
  if (colors && n)
    std::memcpy(builder.colors(), colors, n * sizeof(SkColor));
  if (indices && indexCount > 0) {
    std::memcpy(builder.indices(), indices, static_cast<size_t>(indexCount) * sizeof(uint16_t));
  }
  return builder.detach();
}

void SkVertices::computeBounds() {
  fBounds.setBounds(fPositions.data(), static_cast<int>(fPositions.size()));
}

size_t SkVertices::approximateSize() const {
  return sizeof(SkVertices) + fPositions.size() * sizeof(SkPoint) + fTexs.size() * sizeof(SkPoint) +
         fColors.size() * sizeof(SkColor) + fIndices.size() * sizeof(uint16_t);
}
