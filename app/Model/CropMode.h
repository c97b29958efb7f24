// Copyright Orvo Studio authors.
#pragma once

// How a layer is being cropped on the canvas: not at all, with the crop
// handles, or with the quick crop that the Option (Alt) key enters while a
// handle is dragged.

#include <QtCore/QObject>

namespace Orvo::SceneEditor {
Q_NAMESPACE

enum class CropMode {
    None = 0,
    Crop = 1,
    QuickCrop = 2,
};
Q_ENUM_NS(CropMode)

} // namespace Orvo::SceneEditor
