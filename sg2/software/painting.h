// Copyright Orvo Studio authors.
#ifndef SG2_SOFTWARE_PAINTING_H_
#define SG2_SOFTWARE_PAINTING_H_

// The painting functions shared by the software nodes.
//
// Threading: wherever the painter is (the GUI thread for windows).

#include <array>

#include <QtCore/QMarginsF>
#include <QtCore/QRectF>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtGui/QRegion>
#include <QtGui/QTransform>

class QPainter;
class QSGClipNode;
class QSGTexture;

namespace sg2::software {

// The pixels of a texture made by the software path (plain textures, layers,
// painted items); a null pixmap for any other texture.
QPixmap ImageForTexture(const QSGTexture* texture);

// Draws `source` (logical coordinates of `pixmap`; an empty source is all of
// it; clipped to the pixmap) into `target`, stretched, mirrored as asked.
// Smooth scaling follows the painter's hints.
void DrawImageSection(QPainter* painter,
                      const QRectF& target,
                      const QPixmap& pixmap,
                      const QRectF& source,
                      bool mirror_horizontally = false,
                      bool mirror_vertically = false);

// How the edges and the centre of a nine-patch fill their space.
enum class TileRule { kStretch, kRepeat };

// Draws `pixmap`, taken at `device_pixel_ratio`, as a stretched nine-patch
// with the same logical `margins` in the pixmap and in the target.
void DrawNinePatch(QPainter* painter,
                   const QRectF& target,
                   const QPixmap& pixmap,
                   const QMarginsF& margins,
                   qreal device_pixel_ratio);

// Draws `pixmap` as a nine-patch into `target`: the corners keep their size,
// `source_margins` (logical coordinates of the pixmap) map onto
// `target_margins`, edges and centre are stretched or repeated. Margins
// larger than their image or target are cut, left and top first.
void DrawNinePatch(QPainter* painter,
                   const QRectF& target,
                   const QMarginsF& target_margins,
                   const QPixmap& pixmap,
                   const QMarginsF& source_margins,
                   TileRule horizontal = TileRule::kStretch,
                   TileRule vertical = TileRule::kStretch);

// The outline of `rect` with rounded corners, radii in the order top-left,
// top-right, bottom-right, bottom-left. Each radius is kept within half the
// width, then half the height, so oversized corners meet at the middle of
// an edge; a radius of 0 is a sharp corner. Corners are quadratic curves
// with the corner itself as control point. Empty for an empty `rect`.
QPainterPath RoundedRectPath(const QRectF& rect, const std::array<double, 4>& radii);

// The area `clip_node` lets through, mapped by `transform`: the polygon of
// its geometry for a clip that is not rectangular, its clip rectangle
// otherwise (Qt 6.4's clip nodes carry no corner radii). Empty for null.
QPainterPath ClipPath(const QSGClipNode* clip_node, const QTransform& transform);

// The pixels inside `path` (odd-even fill); empty for an empty path.
QRegion RegionFromPath(const QPainterPath& path);

// `rect` grown by `margin` on every side, aligned outward to whole pixels;
// empty for an empty `rect`.
QRegion ExpandedRegion(const QRectF& rect, qreal margin);

// `rect` mapped by `transform`; an empty rectangle stays empty (and at the
// origin) instead of becoming a point somewhere.
QRectF MapRect(const QTransform& transform, const QRectF& rect);

}  // namespace sg2::software

#endif  // SG2_SOFTWARE_PAINTING_H_
