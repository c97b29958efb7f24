// Copyright Orvo Studio authors.
#ifndef SkVertices_DEFINED
#define SkVertices_DEFINED

// An immutable triangle mesh: positions, optional texture coordinates (in
// the paint shader's space) and colours (unpremultiplied), optional 16-bit
// indices, drawn as triangles, a strip or a fan. Shareable across threads.

#include <vector>

#include "include/core/SkColor.h"
#include "include/core/SkPoint.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"

class SK_API SkVertices : public SkNVRefCnt<SkVertices> {
 public:
  enum VertexMode {
    kTriangles_VertexMode,
    kTriangleStrip_VertexMode,
    kTriangleFan_VertexMode,
    kLast_VertexMode = kTriangleFan_VertexMode,
  };

  // Copies the arrays; `texs`, `colors` and `indices` may be null. Null for
  // negative counts.
  static sk_sp<SkVertices> MakeCopy(VertexMode mode,
                                    int vertexCount,
                                    const SkPoint positions[],
                                    const SkPoint texs[],
                                    const SkColor colors[],
                                    int indexCount,
                                    const uint16_t indices[]);
  static sk_sp<SkVertices> MakeCopy(VertexMode mode,
                                    int vertexCount,
                                    const SkPoint positions[],
                                    const SkPoint texs[],
                                    const SkColor colors[]) {
    return MakeCopy(mode, vertexCount, positions, texs, colors, 0, nullptr);
  }

  enum BuilderFlags {
    kHasTexCoords_BuilderFlag = 1 << 0,
    kHasColors_BuilderFlag = 1 << 1,
  };
  class Builder {
   public:
    Builder(VertexMode mode, int vertexCount, int indexCount, uint32_t flags);
    bool isValid() const { return fVertices != nullptr; }
    SkPoint* positions();
    uint16_t* indices();
    SkPoint* texCoords();
    SkColor* colors();
    // The finished mesh (null when invalid); the builder is spent.
    sk_sp<SkVertices> detach();

   private:
    sk_sp<SkVertices> fVertices;
  };

  uint32_t uniqueID() const { return fUniqueID; }
  const SkRect& bounds() const { return fBounds; }
  size_t approximateSize() const;

  VertexMode mode() const { return fMode; }
  int vertexCount() const { return static_cast<int>(fPositions.size()); }
  int indexCount() const { return static_cast<int>(fIndices.size()); }
  const SkPoint* positions() const { return fPositions.data(); }
  const SkPoint* texCoords() const { return fTexs.empty() ? nullptr : fTexs.data(); }
  const SkColor* colors() const { return fColors.empty() ? nullptr : fColors.data(); }
  const uint16_t* indices() const { return fIndices.empty() ? nullptr : fIndices.data(); }
  bool hasTexCoords() const { return !fTexs.empty(); }
  bool hasColors() const { return !fColors.empty(); }
  bool hasIndices() const { return !fIndices.empty(); }

 private:
  friend class SkNVRefCnt<SkVertices>;
  SkVertices() = default;
  ~SkVertices() = default;
  void computeBounds();

  VertexMode fMode = kTriangles_VertexMode;
  std::vector<SkPoint> fPositions;
  std::vector<SkPoint> fTexs;
  std::vector<SkColor> fColors;
  std::vector<uint16_t> fIndices;
  SkRect fBounds = SkRect::MakeEmpty();
  uint32_t fUniqueID = 0;
};

#endif  // SkVertices_DEFINED
