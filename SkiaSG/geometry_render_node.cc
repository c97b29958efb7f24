// Copyright Orvo Studio authors.
#include "SkiaSG/geometry_render_node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include <QtQuick/private/qsgdefaultinternalimagenode_p.h>
#include <QtQuick/private/qsgplaintexture_p.h>
#include <QtQuick/QSGFlatColorMaterial>
#include <QtQuick/QSGTextureMaterial>
#include <QtQuick/QSGVertexColorMaterial>

#include "SkiaSG/image_conversion.h"
#include "SkiaSG/texture.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"

namespace SkiaSG {

namespace {

using Error = GeometrySnapshotError;

enum class MaterialKind { kFlatColor, kVertexColor, kTexture };

struct AttributeLayout {
  int position_offset = 0;
  int secondary_offset = -1;
  int secondary_type = 0;
};

struct SnapshotData {
  std::vector<SkPoint> positions;
  std::vector<SkPoint> tex_coords;
  std::vector<SkColor> colors;
};

struct IndexData {
  std::vector<uint32_t> indices;
  std::vector<uint16_t> indices16;
  bool indices16_complete = false;
};

constexpr int kFirstType = QSGGeometry::ByteType;  // 0x1400
constexpr int kTypeSizes[] = {1, 1, 2, 2, 4, 4, 4, 2, 3, 4, 8};

int TypeSize(int type) {
  const int index = type - kFirstType;
  if (index < 0 || index >= int(std::size(kTypeSizes)))
    return 0;
  return kTypeSizes[index];
}

std::optional<AttributeLayout> ParseAttributeLayout(const QSGGeometry& geometry,
                                                    MaterialKind kind) {
  const int count = geometry.attributeCount();
  const QSGGeometry::Attribute* attributes = geometry.attributes();
  const int stride = geometry.sizeOfVertex();
  if (count < 1 || !attributes || stride <= 0)
    return std::nullopt;
  AttributeLayout layout;
  int offset = 0;
  int positions = 0;
  int secondaries = 0;
  for (int i = 0; i < count; ++i) {
    const QSGGeometry::Attribute& attribute = attributes[i];
    const int size = TypeSize(attribute.type);
    if (size == 0 || attribute.tupleSize <= 0 || offset > stride ||
        int64_t{attribute.tupleSize} * size > stride - offset) {
      return std::nullopt;
    }
    if (attribute.position == 0) {
      if (attribute.type != QSGGeometry::FloatType || attribute.tupleSize != 2 ||
          !(attribute.isVertexCoordinate ||
            attribute.attributeType == QSGGeometry::PositionAttribute)) {
        return std::nullopt;
      }
      layout.position_offset = offset;
      ++positions;
    } else if (attribute.position == 1 && kind != MaterialKind::kFlatColor) {
      const bool valid =
          kind == MaterialKind::kVertexColor
              ? attribute.tupleSize == 4 && (attribute.type == QSGGeometry::UnsignedByteType ||
                                             attribute.type == QSGGeometry::FloatType)
              : attribute.tupleSize == 2 && attribute.type == QSGGeometry::FloatType;
      if (!valid)
        return std::nullopt;
      layout.secondary_offset = offset;
      layout.secondary_type = attribute.type;
      ++secondaries;
    }
    offset += attribute.tupleSize * size;
  }
  if (positions != 1 || (kind != MaterialKind::kFlatColor && secondaries != 1))
    return std::nullopt;
  return layout;
}

float ReadFloat(const uint8_t* at) {
  float value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

SkColor Unpremultiply(int r, int g, int b, int a) {
  if (a == 0)
    return 0;
  const auto channel = [a](int c) { return std::min(255, (c * 255 + a / 2) / a); };
  return SkColorSetARGB(static_cast<U8CPU>(a), static_cast<U8CPU>(channel(r)),
                        static_cast<U8CPU>(channel(g)), static_cast<U8CPU>(channel(b)));
}

std::optional<SnapshotData> ExtractSnapshotData(const QSGGeometry& geometry,
                                                MaterialKind kind,
                                                const AttributeLayout& layout,
                                                SkISize image_size) {
  const int64_t count = geometry.vertexCount();
  const int64_t stride = geometry.sizeOfVertex();
  if (count > std::numeric_limits<int64_t>::max() / stride)
    return std::nullopt;
  const auto* data = static_cast<const uint8_t*>(geometry.vertexData());
  SnapshotData snapshot;
  snapshot.positions.reserve(static_cast<size_t>(count));
  for (int64_t v = 0; v < count; ++v) {
    const uint8_t* vertex = data + v * stride;
    const float x = ReadFloat(vertex + layout.position_offset);
    const float y = ReadFloat(vertex + layout.position_offset + 4);
    if (!std::isfinite(x) || !std::isfinite(y))
      return std::nullopt;
    snapshot.positions.push_back({x, y});
    const uint8_t* secondary = vertex + layout.secondary_offset;
    if (kind == MaterialKind::kVertexColor) {
      int c[4];
      if (layout.secondary_type == QSGGeometry::UnsignedByteType) {
        for (int i = 0; i < 4; ++i)
          c[i] = secondary[i];
      } else {
        for (int i = 0; i < 4; ++i) {
          const float f = ReadFloat(secondary + 4 * i);
          if (!std::isfinite(f))
            return std::nullopt;
          c[i] = static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255));
        }
      }
      snapshot.colors.push_back(Unpremultiply(c[0], c[1], c[2], c[3]));
    } else if (kind == MaterialKind::kTexture) {
      const float u = ReadFloat(secondary);
      const float w = ReadFloat(secondary + 4);
      if (!std::isfinite(u) || !std::isfinite(w))
        return std::nullopt;
      snapshot.tex_coords.push_back({u * image_size.width(), w * image_size.height()});
    }
  }
  return snapshot;
}

Error ExtractIndices(const QSGGeometry& geometry, IndexData* out) {
  const int index_count = geometry.indexCount();
  if (index_count < 1)
    return Error::kNone;
  if (!geometry.indexData())
    return Error::kMalformedAttributes;
  const int64_t vertex_count = geometry.vertexCount();
  out->indices.reserve(static_cast<size_t>(index_count));
  if (geometry.indexType() == QSGGeometry::UnsignedIntType) {
    const quint32* indices = geometry.indexDataAsUInt();
    bool fits16 = vertex_count <= 65536;
    for (int i = 0; i < index_count; ++i) {
      if (indices[i] >= vertex_count)
        return Error::kIndexOutOfRange;
      fits16 = fits16 && indices[i] < 65536;
      out->indices.push_back(indices[i]);
    }
    if (fits16)
      out->indices16.assign(out->indices.begin(), out->indices.end());
    out->indices16_complete = fits16;
    return Error::kNone;
  }
  if (geometry.indexType() == QSGGeometry::UnsignedShortType) {
    const quint16* indices = geometry.indexDataAsUShort();
    for (int i = 0; i < index_count; ++i) {
      if (indices[i] >= vertex_count)
        return Error::kIndexOutOfRange;
      out->indices.push_back(indices[i]);
      out->indices16.push_back(indices[i]);
    }
    out->indices16_complete = true;
    return Error::kNone;
  }
  return Error::kUnsupportedIndexType;
}

size_t DrawableElementCount(unsigned mode, size_t n) {
  switch (mode) {
    case QSGGeometry::DrawPoints:
      return n;
    case QSGGeometry::DrawLines:
      return n & ~size_t{1};
    case QSGGeometry::DrawLineLoop:
    case QSGGeometry::DrawLineStrip:
      return n < 2 ? 0 : n;
    case QSGGeometry::DrawTriangles:
      return n - n % 3;
    default:
      return n < 3 ? 0 : n;
  }
}

SkRect BoundsForSequence(const std::vector<SkPoint>& positions,
                         const std::vector<uint32_t>& sequence,
                         float outset) {
  SkRect bounds = SkRect::MakeEmpty();
  bool first = true;
  for (uint32_t index : sequence) {
    const SkPoint& p = positions[index];
    if (first) {
      bounds = SkRect::MakeLTRB(p.fX, p.fY, p.fX, p.fY);
      first = false;
    } else {
      bounds.fLeft = std::min(bounds.fLeft, p.fX);
      bounds.fTop = std::min(bounds.fTop, p.fY);
      bounds.fRight = std::max(bounds.fRight, p.fX);
      bounds.fBottom = std::max(bounds.fBottom, p.fY);
    }
  }
  bounds.outset(outset, outset);
  return bounds;
}

SnapshotData Deindex(const SnapshotData& in, const std::vector<uint32_t>& sequence) {
  SnapshotData out;
  out.positions.reserve(sequence.size());
  for (uint32_t index : sequence) {
    out.positions.push_back(in.positions[index]);
    if (!in.colors.empty())
      out.colors.push_back(in.colors[index]);
    if (!in.tex_coords.empty())
      out.tex_coords.push_back(in.tex_coords[index]);
  }
  return out;
}

sk_sp<SkVertices> BuildVertices(unsigned drawing_mode,
                                SnapshotData snapshot,
                                MaterialKind kind,
                                const std::vector<uint16_t>* indices16) {
  SkVertices::VertexMode mode =
      drawing_mode == QSGGeometry::DrawTriangleStrip ? SkVertices::kTriangleStrip_VertexMode
      : drawing_mode == QSGGeometry::DrawTriangleFan ? SkVertices::kTriangleFan_VertexMode
                                                     : SkVertices::kTriangles_VertexMode;
  const size_t n = snapshot.positions.size();
  if (mode == SkVertices::kTriangleFan_VertexMode && !indices16 && n > 65536) {
    std::vector<uint32_t> fan;
    fan.reserve((n - 2) * 3);
    for (uint32_t i = 2; i < n; ++i) {
      fan.push_back(0);
      fan.push_back(i - 1);
      fan.push_back(i);
    }
    snapshot = Deindex(snapshot, fan);
    mode = SkVertices::kTriangles_VertexMode;
  }
  constexpr size_t kLimit = size_t{1} << 31;
  const size_t index_count = indices16 ? indices16->size() : 0;
  if (snapshot.positions.size() >= kLimit || index_count >= kLimit)
    return nullptr;
  uint32_t flags = 0;
  if (kind == MaterialKind::kVertexColor)
    flags |= SkVertices::kHasColors_BuilderFlag;
  if (kind == MaterialKind::kTexture)
    flags |= SkVertices::kHasTexCoords_BuilderFlag;
  SkVertices::Builder builder(mode, static_cast<int>(snapshot.positions.size()),
                              static_cast<int>(index_count), flags);
  if (!builder.isValid())
    return nullptr;
  std::copy(snapshot.positions.begin(), snapshot.positions.end(), builder.positions());
  if (kind == MaterialKind::kVertexColor)
    std::copy(snapshot.colors.begin(), snapshot.colors.end(), builder.colors());
  if (kind == MaterialKind::kTexture)
    std::copy(snapshot.tex_coords.begin(), snapshot.tex_coords.end(), builder.texCoords());
  if (index_count)
    std::copy(indices16->begin(), indices16->end(), builder.indices());
  return builder.detach();
}

sk_sp<SkImage> ExtractTextureImage(QSGTexture* texture) {
  if (auto* ours = qobject_cast<Texture*>(texture))
    return ours->skImage();
  if (auto* plain = qobject_cast<QSGPlainTexture*>(texture))
    return toSkImage(plain->image());
  return nullptr;
}

SkSamplingOptions ToSamplingOptions(const QSGOpaqueTextureMaterial& material) {
  switch (material.anisotropyLevel()) {
    case QSGTexture::Anisotropy2x:
      return SkSamplingOptions::Aniso(2);
    case QSGTexture::Anisotropy4x:
      return SkSamplingOptions::Aniso(4);
    case QSGTexture::Anisotropy8x:
      return SkSamplingOptions::Aniso(8);
    case QSGTexture::Anisotropy16x:
      return SkSamplingOptions::Aniso(16);
    default:
      break;
  }
  const SkFilterMode filter =
      material.filtering() == QSGTexture::Linear ? SkFilterMode::kLinear : SkFilterMode::kNearest;
  const SkMipmapMode mipmap =
      material.mipmapFiltering() == QSGTexture::Linear    ? SkMipmapMode::kLinear
      : material.mipmapFiltering() == QSGTexture::Nearest ? SkMipmapMode::kNearest
                                                          : SkMipmapMode::kNone;
  return SkSamplingOptions(filter, mipmap);
}

SkTileMode ToTileMode(QSGTexture::WrapMode mode) {
  return mode == QSGTexture::Repeat ? SkTileMode::kRepeat : SkTileMode::kClamp;
}

// Sets `error` when given; returns null for the caller's convenience.
std::nullptr_t Fail(GeometrySnapshotError* error, Error code) {
  if (error)
    *error = code;
  return nullptr;
}

}  // namespace

const char* GeometrySnapshotErrorString(GeometrySnapshotError error) {
  switch (error) {
    case Error::kNone:
      return "none";
    case Error::kMissingGeometry:
      return "missing geometry";
    case Error::kMissingMaterial:
      return "missing material";
    case Error::kNoDrawablePrimitives:
      return "geometry has no drawable primitives";
    case Error::kUnsupportedMaterial:
      return "unsupported QSG material";
    case Error::kSmoothTextureMaterial:
      return "QSG smooth-texture material requires transform-dependent edge coverage";
    case Error::kUnsupportedDrawingMode:
      return "unsupported QSG drawing mode";
    case Error::kMalformedAttributes:
      return "malformed or unsupported QSG vertex attributes";
    case Error::kVertexColorsNeedTriangles:
      return "vertex colors are only supported for triangle primitives";
    case Error::kTexturesNeedTriangles:
      return "texture materials are only supported for triangle primitives";
    case Error::kUnsupportedIndexType:
      return "only unsigned 16-bit and 32-bit indices are supported";
    case Error::kIndexOutOfRange:
      return "geometry index exceeds the vertex array";
    case Error::kNoCpuImage:
      return "texture has no CPU-accessible SkImage or QImage";
  }
  return "unknown geometry snapshot error";
}

GeometryRenderNode::GeometryRenderNode() : CustomRenderNode({}) {}

GeometryRenderNode::~GeometryRenderNode() = default;

sk_sp<GeometryRenderNode> GeometryRenderNode::Make(const QSGGeometryNode& node,
                                                   GeometrySnapshotError* error) {
  if (error)
    *error = Error::kNone;
  if (!node.geometry())
    return Fail(error, Error::kMissingGeometry);
  if (!node.activeMaterial())
    return Fail(error, Error::kMissingMaterial);
  return Make(*node.geometry(), *node.activeMaterial(), error);
}

sk_sp<GeometryRenderNode> GeometryRenderNode::Make(const QSGGeometry& geometry,
                                                   const QSGMaterial& material,
                                                   GeometrySnapshotError* error) {
  if (error)
    *error = Error::kNone;
  if (geometry.vertexCount() < 1 || !geometry.vertexData())
    return Fail(error, Error::kNoDrawablePrimitives);

  sk_sp<GeometryRenderNode> node(new GeometryRenderNode());
  node->paint_.setAntiAlias(true);
  MaterialKind kind;
  SkISize image_size = SkISize::MakeEmpty();
  if (auto* flat = dynamic_cast<const QSGFlatColorMaterial*>(&material)) {
    node->paint_.setColor(flat->color().rgba());
    kind = MaterialKind::kFlatColor;
  } else if (dynamic_cast<const QSGVertexColorMaterial*>(&material)) {
    node->paint_.setColor(SK_ColorWHITE);
    kind = MaterialKind::kVertexColor;
    node->blend_mode_ = SkBlendMode::kDst;
  } else if (dynamic_cast<const QSGSmoothTextureMaterial*>(&material)) {
    return Fail(error, Error::kSmoothTextureMaterial);
  } else if (auto* textured = dynamic_cast<const QSGOpaqueTextureMaterial*>(&material)) {
    kind = MaterialKind::kTexture;
    sk_sp<SkImage> image = ExtractTextureImage(textured->texture());
    if (!image)
      return Fail(error, Error::kNoCpuImage);
    image_size = image->dimensions();
    node->paint_.setShader(image->makeShader(ToTileMode(textured->horizontalWrapMode()),
                                             ToTileMode(textured->verticalWrapMode()),
                                             ToSamplingOptions(*textured), nullptr));
  } else {
    return Fail(error, Error::kUnsupportedMaterial);
  }

  const unsigned mode = geometry.drawingMode();
  if (mode > QSGGeometry::DrawTriangleFan)
    return Fail(error, Error::kUnsupportedDrawingMode);
  if (kind == MaterialKind::kVertexColor && mode < QSGGeometry::DrawTriangles)
    return Fail(error, Error::kVertexColorsNeedTriangles);
  if (kind == MaterialKind::kTexture && mode < QSGGeometry::DrawTriangles)
    return Fail(error, Error::kTexturesNeedTriangles);

  const std::optional<AttributeLayout> layout = ParseAttributeLayout(geometry, kind);
  if (!layout)
    return Fail(error, Error::kMalformedAttributes);
  std::optional<SnapshotData> snapshot = ExtractSnapshotData(geometry, kind, *layout, image_size);
  if (!snapshot)
    return Fail(error, Error::kMalformedAttributes);
  IndexData index_data;
  if (const Error code = ExtractIndices(geometry, &index_data); code != Error::kNone)
    return Fail(error, code);

  const bool indexed = !index_data.indices.empty();
  std::vector<uint32_t> sequence = index_data.indices;
  if (!indexed) {
    sequence.resize(snapshot->positions.size());
    for (uint32_t i = 0; i < sequence.size(); ++i)
      sequence[i] = i;
  }
  const size_t count = DrawableElementCount(mode, sequence.size());
  if (count == 0)
    return Fail(error, Error::kNoDrawablePrimitives);
  sequence.resize(count);

  if (mode >= QSGGeometry::DrawTriangles) {
    node->bounds_ = BoundsForSequence(snapshot->positions, sequence, 0);
    const std::vector<uint16_t>* indices16 = nullptr;
    if (!indexed) {
      if (count < snapshot->positions.size()) {
        snapshot->positions.resize(count);
        if (!snapshot->colors.empty())
          snapshot->colors.resize(count);
        if (!snapshot->tex_coords.empty())
          snapshot->tex_coords.resize(count);
      }
    } else if (index_data.indices16_complete) {
      index_data.indices16.resize(count);
      indices16 = &index_data.indices16;
    } else {
      snapshot = Deindex(*snapshot, sequence);
    }
    node->vertices_ = BuildVertices(mode, std::move(*snapshot), kind, indices16);
    if (!node->vertices_)
      return Fail(error, Error::kMalformedAttributes);
    node->kind_ = PrimitiveKind::kTriangles;
    return node;
  }

  for (uint32_t index : sequence)
    node->points_.push_back(snapshot->positions[index]);
  if (mode == QSGGeometry::DrawLineLoop)
    node->points_.push_back(node->points_.front());
  const float line_width = geometry.lineWidth();
  if (!(line_width > 0) || !std::isfinite(line_width))
    return Fail(error, Error::kMalformedAttributes);
  node->paint_.setStrokeWidth(line_width);
  node->paint_.setStrokeCap(SkPaint::kSquare_Cap);
  node->bounds_ = BoundsForSequence(snapshot->positions, sequence, line_width / 2);
  node->kind_ = mode == QSGGeometry::DrawPoints  ? PrimitiveKind::kPoints
                : mode == QSGGeometry::DrawLines ? PrimitiveKind::kLineSegments
                                                 : PrimitiveKind::kPolyline;
  return node;
}

SkRect GeometryRenderNode::onRevalidate(sksg::InvalidationController*, const SkMatrix&) {
  return bounds_;
}

void GeometryRenderNode::onRender(SkCanvas* canvas, const RenderContext* context) const {
  SkPaint paint = paint_;
  if (context)
    context->modulatePaint(canvas->getTotalMatrix(), &paint);
  switch (kind_) {
    case PrimitiveKind::kTriangles:
      canvas->drawVertices(vertices_, blend_mode_, paint);
      return;
    case PrimitiveKind::kPoints:
      canvas->drawPoints(SkCanvas::kPoints_PointMode, points_.size(), points_.data(), paint);
      return;
    case PrimitiveKind::kLineSegments:
      canvas->drawPoints(SkCanvas::kLines_PointMode, points_.size(), points_.data(), paint);
      return;
    case PrimitiveKind::kPolyline:
      canvas->drawPoints(SkCanvas::kPolygon_PointMode, points_.size(), points_.data(), paint);
      return;
  }
}

const sksg::RenderNode* GeometryRenderNode::onNodeAt(const SkPoint& p) const {
  return bounds_.fLeft <= p.fX && p.fX < bounds_.fRight && bounds_.fTop <= p.fY &&
                 p.fY < bounds_.fBottom
             ? this
             : nullptr;
}

bool SnapshotClipGeometry(const QSGGeometry& geometry, SkPath* path, GeometrySnapshotError* error) {
  if (error)
    *error = Error::kNone;
  if (!path) {
    Fail(error, Error::kMalformedAttributes);
    return false;
  }
  const std::optional<AttributeLayout> layout =
      ParseAttributeLayout(geometry, MaterialKind::kFlatColor);
  std::optional<SnapshotData> snapshot;
  if (layout && geometry.vertexData())
    snapshot = ExtractSnapshotData(geometry, MaterialKind::kFlatColor, *layout, {});
  if (!snapshot) {
    Fail(error, Error::kMalformedAttributes);
    return false;
  }
  IndexData index_data;
  if (const Error code = ExtractIndices(geometry, &index_data); code != Error::kNone) {
    Fail(error, code);
    return false;
  }
  std::vector<uint32_t> s = index_data.indices;
  if (s.empty()) {
    s.resize(snapshot->positions.size());
    for (uint32_t i = 0; i < s.size(); ++i)
      s[i] = i;
  }
  std::vector<std::array<uint32_t, 3>> triangles;
  switch (geometry.drawingMode()) {
    case QSGGeometry::DrawTriangleFan:
      for (size_t i = 2; i < s.size(); ++i)
        triangles.push_back({s[0], s[i - 1], s[i]});
      break;
    case QSGGeometry::DrawTriangleStrip:
      for (size_t i = 0; i + 2 < s.size(); ++i)
        triangles.push_back({s[i], s[i + 1], s[i + 2]});
      break;
    case QSGGeometry::DrawTriangles:
      for (size_t i = 0; i + 2 < s.size(); i += 3)
        triangles.push_back({s[i], s[i + 1], s[i + 2]});
      break;
    default:
      Fail(error, Error::kUnsupportedDrawingMode);
      return false;
  }
  path->reset();
  path->setFillType(SkPathFillType::kWinding);
  for (const auto& [a, b, c] : triangles) {
    const SkPoint p0 = snapshot->positions[a];
    const SkPoint p1 = snapshot->positions[b];
    const SkPoint p2 = snapshot->positions[c];
    const float d = (p1.fX - p0.fX) * (p2.fY - p0.fY) - (p1.fY - p0.fY) * (p2.fX - p0.fX);
    if (d == 0)
      continue;
    // One orientation for every contour, so the winding fill is the union.
    const SkPoint& second = d < 0 ? p2 : p1;
    const SkPoint& third = d < 0 ? p1 : p2;
    path->moveTo(p0);
    path->lineTo(second);
    path->lineTo(third);
    path->close();
  }
  return true;
}

}  // namespace SkiaSG
