// Copyright Orvo Studio authors.
#include "sg2/software/painting.h"

#include <algorithm>
#include <cmath>

#include <QtGui/QPainter>
#include <QtGui/QPolygonF>
#include <QtQuick/QSGClipNode>
#include <QtQuick/QSGGeometry>

#include "base/check.h"
#include "base/check_op.h"

#include "sg2/software/layer.h"
#include "sg2/software/pixmap_texture.h"

namespace sg2::software {

namespace {

void DrawPiece(QPainter* painter,
               const QRectF& target,
               const QPixmap& pixmap,
               const QRectF& source,
               TileRule horizontal,
               TileRule vertical) {
  if (target.isEmpty() || source.isEmpty())
    return;
  if (horizontal == TileRule::kStretch && vertical == TileRule::kStretch) {
    painter->drawPixmap(target, pixmap, source);
    return;
  }
  // Repeating: tile the piece at its own size along the repeated axis,
  // stretched along the other.
  const qreal sx = horizontal == TileRule::kRepeat ? 1.0 : target.width() / source.width();
  const qreal sy = vertical == TileRule::kRepeat ? 1.0 : target.height() / source.height();
  const QPixmap piece = pixmap.copy(source.toAlignedRect());
  painter->save();
  painter->translate(target.topLeft());
  painter->scale(sx, sy);
  painter->drawTiledPixmap(QRectF(0, 0, target.width() / sx, target.height() / sy), piece);
  painter->restore();
}

}  // namespace

QPixmap ImageForTexture(const QSGTexture* texture) {
  if (const auto* pixmap_texture = qobject_cast<const PixmapTexture*>(texture))
    return pixmap_texture->pixmap();
  if (const auto* layer = qobject_cast<const Layer*>(texture))
    return layer->pixmap();
  return QPixmap();
}

void DrawImageSection(QPainter* painter,
                      const QRectF& target,
                      const QPixmap& pixmap,
                      const QRectF& source,
                      bool mirror_horizontally,
                      bool mirror_vertically) {
  if (pixmap.isNull() || target.width() <= 0 || target.height() <= 0)
    return;
  const qreal dpr = pixmap.devicePixelRatio();
  CHECK_GT(dpr, 0);
  const QRectF logical(0, 0, std::round(pixmap.width() / dpr), std::round(pixmap.height() / dpr));
  const QRectF section =
      (source.width() <= 0 || source.height() <= 0) ? logical : (source & logical);
  if (section.isEmpty())
    return;
  const QRectF pixels(section.topLeft() * dpr, section.size() * dpr);
  if (!mirror_horizontally && !mirror_vertically) {
    painter->drawPixmap(target, pixmap, pixels);
    return;
  }
  painter->save();
  painter->translate(target.left() + (mirror_horizontally ? target.width() : 0),
                     target.top() + (mirror_vertically ? target.height() : 0));
  painter->scale(mirror_horizontally ? -1 : 1, mirror_vertically ? -1 : 1);
  painter->drawPixmap(QRectF(0, 0, target.width(), target.height()), pixmap, pixels);
  painter->restore();
}

void DrawNinePatch(QPainter* painter,
                   const QRectF& target,
                   const QPixmap& pixmap,
                   const QMarginsF& margins,
                   qreal device_pixel_ratio) {
  CHECK_GT(device_pixel_ratio, 0);
  QPixmap scaled = pixmap;
  scaled.setDevicePixelRatio(device_pixel_ratio);
  DrawNinePatch(painter, target, margins, scaled, margins);
}

void DrawNinePatch(QPainter* painter,
                   const QRectF& target,
                   const QMarginsF& target_margins,
                   const QPixmap& pixmap,
                   const QMarginsF& source_margins,
                   TileRule horizontal,
                   TileRule vertical) {
  if (pixmap.isNull() || target.width() <= 0 || target.height() <= 0)
    return;
  const qreal dpr = pixmap.devicePixelRatio();
  CHECK_GT(dpr, 0);
  const qreal sw = std::round(pixmap.width() / dpr);
  const qreal sh = std::round(pixmap.height() / dpr);
  // Margins larger than the image are cut, left and top first; likewise the
  // target's against the target.
  const qreal sl = std::min(std::max(source_margins.left(), 0.0), sw);
  const qreal sr = std::min(std::max(source_margins.right(), 0.0), sw - sl);
  const qreal st = std::min(std::max(source_margins.top(), 0.0), sh);
  const qreal sb = std::min(std::max(source_margins.bottom(), 0.0), sh - st);
  const qreal tl = std::min(std::max(target_margins.left(), 0.0), target.width());
  const qreal tr = std::min(std::max(target_margins.right(), 0.0), target.width() - tl);
  const qreal tt = std::min(std::max(target_margins.top(), 0.0), target.height());
  const qreal tb = std::min(std::max(target_margins.bottom(), 0.0), target.height() - tt);
  const qreal tx[4] = {target.left(), target.left() + tl, target.right() - tr, target.right()};
  const qreal ty[4] = {target.top(), target.top() + tt, target.bottom() - tb, target.bottom()};
  const qreal px[4] = {0, sl * dpr, (sw - sr) * dpr, sw * dpr};
  const qreal py[4] = {0, st * dpr, (sh - sb) * dpr, sh * dpr};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const QRectF t(QPointF(tx[column], ty[row]), QPointF(tx[column + 1], ty[row + 1]));
      const QRectF s(QPointF(px[column], py[row]), QPointF(px[column + 1], py[row + 1]));
      if (t.width() <= 0 || t.height() <= 0 || s.width() <= 0 || s.height() <= 0)
        continue;
      // Corners keep their size; edges and centre follow the rules.
      DrawPiece(painter, t, pixmap, s, column == 1 ? horizontal : TileRule::kStretch,
                row == 1 ? vertical : TileRule::kStretch);
    }
  }
}

QPainterPath RoundedRectPath(const QRectF& rect, const std::array<double, 4>& radii) {
  QPainterPath path;
  if (rect.width() <= 0 || rect.height() <= 0)
    return path;
  std::array<double, 4> r;
  for (size_t i = 0; i < r.size(); ++i)
    r[i] = std::min(std::clamp(radii[i], 0.0, rect.width() / 2), rect.height() / 2);
  if (r == std::array<double, 4>{}) {
    path.addRect(rect);
    return path;
  }
  const auto [top_left, top_right, bottom_right, bottom_left] = r;
  path.moveTo(rect.left() + top_left, rect.top());
  path.lineTo(rect.right() - top_right, rect.top());
  path.quadTo(rect.topRight(), QPointF(rect.right(), rect.top() + top_right));
  path.lineTo(rect.right(), rect.bottom() - bottom_right);
  path.quadTo(rect.bottomRight(), QPointF(rect.right() - bottom_right, rect.bottom()));
  path.lineTo(rect.left() + bottom_left, rect.bottom());
  path.quadTo(rect.bottomLeft(), QPointF(rect.left(), rect.bottom() - bottom_left));
  path.lineTo(rect.left(), rect.top() + top_left);
  path.quadTo(rect.topLeft(), QPointF(rect.left() + top_left, rect.top()));
  path.closeSubpath();
  return path;
}

QPainterPath ClipPath(const QSGClipNode* clip_node, const QTransform& transform) {
  if (!clip_node)
    return QPainterPath();
  QPainterPath path;
  const QSGGeometry* geometry = clip_node->geometry();
  if (!clip_node->isRectangular() && geometry) {
    // Clip geometries are made by our own nodes and Qt's; anything but plain
    // 2D float points is a mistake in the node that made it.
    CHECK_EQ(geometry->attributeCount(), 1);
    CHECK_EQ(geometry->attributes()[0].tupleSize, 2);
    CHECK_EQ(geometry->attributes()[0].type, QSGGeometry::FloatType);
    CHECK_EQ(geometry->sizeOfVertex(), int(sizeof(QSGGeometry::Point2D)));
    const QSGGeometry::Point2D* points = geometry->vertexDataAsPoint2D();
    QPolygonF polygon;
    for (int i = 0; i < geometry->vertexCount(); ++i)
      polygon << QPointF(points[i].x, points[i].y);
    path.addPolygon(polygon);
    path.closeSubpath();
  } else {
    path = RoundedRectPath(clip_node->clipRect(), {0, 0, 0, 0});
  }
  return transform.map(path).simplified();
}

QRegion RegionFromPath(const QPainterPath& path) {
  if (path.isEmpty())
    return QRegion();
  return QRegion(path.toFillPolygon(QTransform()).toPolygon(), Qt::OddEvenFill);
}

QRegion ExpandedRegion(const QRectF& rect, qreal margin) {
  if (rect.width() <= 0 || rect.height() <= 0)
    return QRegion();
  return QRegion(rect.adjusted(-margin, -margin, margin, margin).toAlignedRect());
}

QRectF MapRect(const QTransform& transform, const QRectF& rect) {
  if (rect.width() <= 0 || rect.height() <= 0)
    return QRectF();
  return transform.mapRect(rect);
}

}  // namespace sg2::software
