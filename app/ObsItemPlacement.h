// Copyright Orvo Studio authors.
#pragma once

// Where an OBS scene item puts its source, in a layer's terms. OBS places a
// source by an anchor point (its alignment), scales or stretches it to a
// bounding box, rotates it clockwise around the anchor and crops it; a
// layer has a top-left position, a size, signed scale factors, a rotation
// around its own centre and crop offsets. Compute() converts the first into
// the second; applying the result to a layer is the importer's.
//
// Pure arithmetic over the item's and source's dictionaries (outside input:
// every key is optional and checked for its type).
//
// Threading: any.

#include <optional>

#include <QtCore/QPointF>
#include <QtCore/QSizeF>

#include "base/values.h"

namespace Orvo {

class ObsItemPlacement
{
public:
    struct Input
    {
        // The layer's size comes from the source's "settings.width/height"
        // or `reference`, not from its natural size.
        bool useSourceSize = false;
        QSizeF reference { -1, -1 };
        // With useSourceSize: the scale factors are computed against the
        // natural size.
        bool relativeSize = true;
        QSizeF implicitSize { 0, 0 };
        // The layer's present size; kept by an axis whose natural size is
        // unknown (0) when the layer is not sized from the source.
        QSizeF currentSize { 0, 0 };
        bool croppable = true;
        // The landscape canvas.
        QSizeF canvas { 1920, 1080 };
        // OBS's base canvas from its profile, when known.
        std::optional<int> baseWidth;
        std::optional<int> baseHeight;
    };

    struct Result
    {
        double rotation = 0;
        QSizeF size;
        std::optional<double> scaleX;
        std::optional<double> scaleY;
        // Present when crop margins were applied.
        std::optional<QPointF> cropOffset;
        // Crop margins were given for a layer that cannot be cropped.
        bool cropRefused = false;
        QPointF position;
    };

    static Result Compute(const Input& input, const base::Value::Dict& source,
        const base::Value::Dict& item);

    // Rotates `v` around `c` anticlockwise by `angle` radians, in screen
    // coordinates (y downwards).
    static QPointF RotateAntiClockwiseAroundPoint(QPointF v, QPointF c, double angle);
};

} // namespace Orvo
