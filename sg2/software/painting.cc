// Copyright Orvo Studio authors.
#include "sg2/software/painting.h"

#include <QtGui/QPainter>

#include "sg2/software/layer.h"
#include "sg2/software/pixmap_texture.h"

namespace sg2::software {

namespace {

void DrawPiece(QPainter* painter, const QRectF& target, const QPixmap& pixmap,
               const QRectF& source, TileRule horizontal, TileRule vertical) {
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

void DrawImageSection(QPainter* painter, const QRectF& target, const QPixmap& pixmap,
                      const QRectF& source, bool mirror_horizontally, bool mirror_vertically) {
  if (pixmap.isNull() || target.isEmpty())
    return;
  if (!mirror_horizontally && !mirror_vertically) {
    painter->drawPixmap(target, pixmap, source);
    return;
  }
  painter->save();
  painter->translate(target.center());
  painter->scale(mirror_horizontally ? -1 : 1, mirror_vertically ? -1 : 1);
  painter->translate(-target.center());
  painter->drawPixmap(target, pixmap, source);
  painter->restore();
}

void DrawNinePatch(QPainter* painter, const QRectF& target, const QMarginsF& tm,
                   const QPixmap& pixmap, const QMarginsF& sm, TileRule horizontal,
                   TileRule vertical) {
  if (pixmap.isNull() || target.isEmpty())
    return;
  const qreal sw = pixmap.width() / pixmap.devicePixelRatio();
  const qreal sh = pixmap.height() / pixmap.devicePixelRatio();
  const qreal dpr = pixmap.devicePixelRatio();
  // Column and row edges of the target and of the source (source in pixels).
  const qreal tx[4] = {target.left(), target.left() + tm.left(), target.right() - tm.right(),
                       target.right()};
  const qreal ty[4] = {target.top(), target.top() + tm.top(), target.bottom() - tm.bottom(),
                       target.bottom()};
  const qreal px[4] = {0, sm.left() * dpr, (sw - sm.right()) * dpr, sw * dpr};
  const qreal py[4] = {0, sm.top() * dpr, (sh - sm.bottom()) * dpr, sh * dpr};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const QRectF t(QPointF(tx[column], ty[row]), QPointF(tx[column + 1], ty[row + 1]));
      const QRectF s(QPointF(px[column], py[row]), QPointF(px[column + 1], py[row + 1]));
      // Corners keep their size; edges and centre follow the rules.
      DrawPiece(painter, t, pixmap, s, column == 1 ? horizontal : TileRule::kStretch,
                row == 1 ? vertical : TileRule::kStretch);
    }
  }
}

}  // namespace sg2::software
