// Copyright Orvo Studio authors.
#include "Model/CornerRadii.h"

#include <algorithm>
#include <cmath>

namespace Orvo {

namespace {

constexpr double kUniformTolerance = 0.001;

// A write stores only a value that differs; NaN never equals, so it stores.
void Assign(double& field, double value)
{
    if (!(field == value))
        field = value;
}

double NumberOr(const base::Value::Dict& dict, std::string_view key, double fallback)
{
    const base::Value* value = dict.Find(key);
    if (value && (value->is_double() || value->is_int()))
        return value->GetDouble();
    return fallback;
}

// On one side of length `length` with the radius components `a` and `b`:
// a component too small to change the float sum counts as none.
void DropNegligible(float& a, float& b)
{
    if (a + b == a)
        b = 0;
    else if (a + b == b)
        a = 0;
}

// Lowers the smaller of `a` and `b` one float at a time until their float
// sum fits `length`.
void FitSide(double length, float& a, float& b)
{
    float& smaller = a < b ? a : b;
    while (static_cast<double>(a + b) > length && smaller > 0)
        smaller = std::nextafter(smaller, 0.0f);
}

} // namespace

CornerRadii::CornerRadii(double radius)
    : CornerRadii(radius, radius, radius, radius)
{
}

CornerRadii::CornerRadii(double topLeft, double topRight, double bottomLeft, double bottomRight)
    : m_topLeft(topLeft)
    , m_topRight(topRight)
    , m_bottomLeft(bottomLeft)
    , m_bottomRight(bottomRight)
{
}

void CornerRadii::setTopLeft(double value) { Assign(m_topLeft, value); }
void CornerRadii::setTopRight(double value) { Assign(m_topRight, value); }
void CornerRadii::setBottomLeft(double value) { Assign(m_bottomLeft, value); }
void CornerRadii::setBottomRight(double value) { Assign(m_bottomRight, value); }

bool CornerRadii::isUniform() const
{
    return isApproxEqual(CornerRadii(m_topLeft), kUniformTolerance);
}

bool CornerRadii::isApproxEqual(const CornerRadii& other, double tolerance) const
{
    return std::abs(m_topLeft - other.m_topLeft) <= tolerance
        && std::abs(m_topRight - other.m_topRight) <= tolerance
        && std::abs(m_bottomLeft - other.m_bottomLeft) <= tolerance
        && std::abs(m_bottomRight - other.m_bottomRight) <= tolerance;
}

bool CornerRadii::isZero(double tolerance) const
{
    return std::abs(m_topLeft) <= tolerance && std::abs(m_topRight) <= tolerance
        && std::abs(m_bottomLeft) <= tolerance && std::abs(m_bottomRight) <= tolerance;
}

// static
base::Value::Dict CornerRadii::ToDict(const CornerRadii& radii)
{
    base::Value::Dict dict;
    dict.Set("topLeft", radii.m_topLeft);
    dict.Set("topRight", radii.m_topRight);
    dict.Set("bottomLeft", radii.m_bottomLeft);
    dict.Set("bottomRight", radii.m_bottomRight);
    return dict;
}

// static
CornerRadii CornerRadii::FromDict(const base::Value::Dict& dict)
{
    return CornerRadii(NumberOr(dict, "topLeft", 0), NumberOr(dict, "topRight", 0),
        NumberOr(dict, "bottomLeft", 0), NumberOr(dict, "bottomRight", 0));
}

// static
std::array<SkVector, 4> CornerRadii::GetSkScaledToRectRadii(
    const CornerRadii& radii, const QRectF& rect)
{
    enum { kTopLeft, kTopRight, kBottomRight, kBottomLeft };
    std::array<SkVector, 4> corners;
    auto circular = [](double r) {
        const float f = static_cast<float>(r);
        return SkVector { f, f };
    };
    corners[kTopLeft] = circular(radii.m_topLeft);
    corners[kTopRight] = circular(radii.m_topRight);
    corners[kBottomRight] = circular(radii.m_bottomRight);
    corners[kBottomLeft] = circular(radii.m_bottomLeft);

    const double width = rect.width();
    const double height = rect.height();
    struct Side
    {
        double length;
        float* a;
        float* b;
    };
    const std::array<Side, 4> sides { {
        { width, &corners[kTopLeft].fX, &corners[kTopRight].fX },
        { width, &corners[kBottomLeft].fX, &corners[kBottomRight].fX },
        { height, &corners[kTopLeft].fY, &corners[kBottomLeft].fY },
        { height, &corners[kTopRight].fY, &corners[kBottomRight].fY },
    } };

    double scale = 1.0;
    for (const Side& side : sides) {
        const double sum = static_cast<double>(*side.a) + *side.b;
        if (sum > side.length)
            scale = std::min(scale, side.length / sum);
    }
    for (const Side& side : sides)
        DropNegligible(*side.a, *side.b);
    if (scale < 1.0) {
        for (const Side& side : sides) {
            *side.a = static_cast<float>(*side.a * scale);
            *side.b = static_cast<float>(*side.b * scale);
            FitSide(side.length, *side.a, *side.b);
        }
    }
    for (SkVector& corner : corners) {
        if (!(corner.fX > 0) || !(corner.fY > 0))
            corner = SkVector { 0, 0 };
    }
    return corners;
}

} // namespace Orvo
