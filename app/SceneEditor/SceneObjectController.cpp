// Copyright Orvo Studio authors.
#include "SceneEditor/SceneObjectController.h"

namespace Orvo {

SceneObjectController::SceneObjectController() = default;

SceneObjectController::~SceneObjectController() = default;

} // namespace Orvo
