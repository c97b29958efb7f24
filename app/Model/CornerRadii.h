// Copyright Orvo Studio authors.
#pragma once

// The four corner radii of a layer, in the order top-left, top-right,
// bottom-left, bottom-right (Skia's order differs: GetSkScaledToRectRadii
// converts). `==` compares exactly; the item's setter compares with a
// tolerance of 0.001 (isApproxEqual). QML sees it as the value type `radii`
// and builds one with `ValueTypeFactory.radii(r)` or
// `ValueTypeFactory.radii(tl, tr, bl, br)`.
//
// Stored as a dictionary of four doubles; reading takes each key that is a
// number and leaves the others 0.
//
// Threading: a plain value; any thread.

#include <array>

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QRectF>

#include "base/values.h"
#include "include/core/SkPoint.h"

namespace Orvo {

class CornerRadii
{
    Q_GADGET
    Q_PROPERTY(double topLeft READ topLeft WRITE setTopLeft)
    Q_PROPERTY(double topRight READ topRight WRITE setTopRight)
    Q_PROPERTY(double bottomLeft READ bottomLeft WRITE setBottomLeft)
    Q_PROPERTY(double bottomRight READ bottomRight WRITE setBottomRight)

public:
    CornerRadii() = default;
    Q_INVOKABLE explicit CornerRadii(double radius);
    Q_INVOKABLE CornerRadii(double topLeft, double topRight, double bottomLeft, double bottomRight);

    double topLeft() const { return m_topLeft; }
    double topRight() const { return m_topRight; }
    double bottomLeft() const { return m_bottomLeft; }
    double bottomRight() const { return m_bottomRight; }
    void setTopLeft(double value);
    void setTopRight(double value);
    void setBottomLeft(double value);
    void setBottomRight(double value);

    // Every corner within 0.001 of the top-left one.
    bool isUniform() const;
    bool isApproxEqual(const CornerRadii& other, double tolerance) const;
    // Every corner's absolute value at most `tolerance` (exactly zero by
    // default).
    Q_INVOKABLE bool isZero(double tolerance = 0) const;

    static CornerRadii MakeUniform(double radius) { return CornerRadii(radius); }
    static CornerRadii MakeEmpty() { return CornerRadii(); }

    static base::Value::Dict ToDict(const CornerRadii& radii);
    static CornerRadii FromDict(const base::Value::Dict& dict);

    // The radii fitted to `rect` as Skia fits circular corners (the
    // overlapping-curves rule of CSS), in Skia's corner order: top-left,
    // top-right, bottom-right, bottom-left.
    static std::array<SkVector, 4> GetSkScaledToRectRadii(
        const CornerRadii& radii, const QRectF& rect);

    friend bool operator==(const CornerRadii&, const CornerRadii&) = default;

private:
    double m_topLeft = 0;
    double m_topRight = 0;
    double m_bottomLeft = 0;
    double m_bottomRight = 0;
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::CornerRadii)
