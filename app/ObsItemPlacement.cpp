// Copyright Orvo Studio authors.
#include "ObsItemPlacement.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Orvo {
namespace {

constexpr double kDegreesToRadians = 0.017453292519943295;

struct Anchor
{
    int x;
    int y;
};

// The anchor of each OBS alignment value; any other value is top-left.
Anchor AnchorFor(std::optional<int> align)
{
    static constexpr Anchor kAnchors[] = {
        { 0, 0 }, { 1, 0 }, { -1, 0 }, { 1, 1 }, { 0, 1 }, { 1, 1 },
        { -1, 1 }, { 1, 1 }, { 0, -1 }, { 1, -1 }, { -1, -1 },
    };
    if (!align || *align < 0 || *align > 10)
        return kAnchors[5];
    return kAnchors[*align];
}

int CropMargin(const base::Value::Dict& item, std::string_view key)
{
    const std::optional<double> value = item.FindDouble(key);
    return value ? static_cast<int>(*value) : 0;
}

} // namespace

// static
QPointF ObsItemPlacement::RotateAntiClockwiseAroundPoint(QPointF v, QPointF c, double angle)
{
    const double dx = v.x() - c.x();
    const double dy = c.y() - v.y();
    return QPointF(c.x() + std::cos(angle) * dx - std::sin(angle) * dy,
        c.y() - (std::sin(angle) * dx + std::cos(angle) * dy));
}

// static
ObsItemPlacement::Result ObsItemPlacement::Compute(
    const Input& input, const base::Value::Dict& source, const base::Value::Dict& item)
{
    Result result;
    const double rot = item.FindDouble("rot").value_or(0);
    result.rotation = rot;

    QSizeF reference = input.reference;
    const std::optional<int> boundsType = item.FindInt("bounds_type");
    const std::optional<double> boundsX = item.FindDoubleByDottedPath("bounds.x");
    const std::optional<double> boundsY = item.FindDoubleByDottedPath("bounds.y");
    if (boundsX && boundsY && (!boundsType || *boundsType == 1))
        reference = QSizeF(*boundsX, *boundsY);

    const bool relativeScale = item.contains("scale_rel");
    const char* scaleKey = relativeScale ? "scale_rel" : "scale";
    std::optional<double> sx = item.FindDoubleByDottedPath(std::string(scaleKey) + ".x");
    std::optional<double> sy = item.FindDoubleByDottedPath(std::string(scaleKey) + ".y");
    if (relativeScale) {
        const std::optional<double> refX = item.FindDoubleByDottedPath("scale_ref.x");
        const std::optional<double> refY = item.FindDoubleByDottedPath("scale_ref.y");
        if (sx && refX && *refX > 0)
            sx = *sx * input.canvas.width() / *refX;
        if (sy && refY && *refY > 0)
            sy = *sy * input.canvas.height() / *refY;
    }

    double width = 0;
    double height = 0;
    double fx = 1;
    double fy = 1;
    if (input.useSourceSize) {
        const std::optional<int> sourceWidth = source.FindIntByDottedPath("settings.width");
        const std::optional<int> sourceHeight = source.FindIntByDottedPath("settings.height");
        width = sourceWidth ? *sourceWidth : static_cast<int>(reference.width());
        height = sourceHeight ? *sourceHeight : static_cast<int>(reference.height());
        if (input.relativeSize) {
            const double iw = input.implicitSize.width();
            const double ih = input.implicitSize.height();
            if (iw != 0) {
                fx = reference.width() / iw * sx.value_or(1);
                width = std::abs(fx) * iw;
                result.scaleX = fx;
            }
            if (ih != 0) {
                fy = reference.height() / ih * sy.value_or(1);
                height = std::abs(fy) * ih;
                result.scaleY = fy;
            }
        } else {
            width *= std::abs(sx.value_or(1));
            height *= std::abs(sy.value_or(1));
            fx = sx.value_or(1);
            fy = sy.value_or(1);
        }
    } else {
        // A layer whose natural size is not known yet keeps its own size
        // rather than collapsing to nothing.
        width = input.implicitSize.width() > 0 ? input.implicitSize.width()
                                               : input.currentSize.width();
        height = input.implicitSize.height() > 0 ? input.implicitSize.height()
                                                 : input.currentSize.height();
        if (sx) {
            result.scaleX = *sx;
            width *= std::abs(*sx);
        }
        if (sy) {
            result.scaleY = *sy;
            height *= std::abs(*sy);
        }
        fx = sx.value_or(1);
        fy = sy.value_or(1);
    }

    int left = CropMargin(item, "crop_left");
    int right = CropMargin(item, "crop_right");
    int top = CropMargin(item, "crop_top");
    int bottom = CropMargin(item, "crop_bottom");
    if (fx < 0)
        std::swap(left, right);
    if (fy < 0)
        std::swap(top, bottom);
    if (left || right || top || bottom) {
        if (input.croppable) {
            width = std::max(0.0, width - (left + right) * std::abs(fx));
            height = std::max(0.0, height - (top + bottom) * std::abs(fy));
            result.cropOffset = QPointF((right - left) * std::abs(fx) * 0.5,
                (bottom - top) * std::abs(fy) * 0.5);
        } else {
            result.cropRefused = true;
        }
    }
    result.size = QSizeF(width, height);

    const Anchor anchor = AnchorFor(item.FindInt("align"));
    const double ax = fx >= 0 ? anchor.x : -anchor.x;
    const double ay = fy >= 0 ? anchor.y : -anchor.y;
    double px = item.FindDoubleByDottedPath("pos.x").value_or(0);
    double py = item.FindDoubleByDottedPath("pos.y").value_or(0);
    if (input.baseWidth && *input.baseWidth > 0)
        px = px / *input.baseWidth * input.canvas.width();
    if (input.baseHeight && *input.baseHeight > 0)
        py = py / *input.baseHeight * input.canvas.height();
    const double r = rot * kDegreesToRadians;
    const QPointF anchorPoint(px, py);
    const QPointF c0(px + width * ax * 0.5, py + height * ay * 0.5);
    const QPointF c = RotateAntiClockwiseAroundPoint(c0, anchorPoint, -r);
    const QPointF q = RotateAntiClockwiseAroundPoint(anchorPoint, c, r);
    result.position
        = QPointF(q.x() + width * (ax - 1) * 0.5, q.y() + height * (ay - 1) * 0.5);
    return result;
}

} // namespace Orvo
