// Copyright Orvo Studio authors.
#include "SceneEditor/CropItemCommand.h"

#include "Core/ObjectIDPtr.h"
#include "Model/SceneObject.h"
#include "base/logging.h"

namespace Orvo {
namespace {

void Apply(SceneObject* layer, const CropItemCommand::Frame& frame)
{
    layer->setX(frame.rect.x());
    layer->setY(frame.rect.y());
    layer->setWidth(frame.rect.width());
    layer->setHeight(frame.rect.height());
    layer->setOffsetX(frame.offset.x());
    layer->setOffsetY(frame.offset.y());
    layer->setScaleX(frame.scale.x());
    layer->setScaleY(frame.scale.y());
}

} // namespace

CropItemCommand::CropItemCommand(base::UnguessableToken id, Frame original, Frame current)
    : m_id(id)
    , m_original(original)
    , m_current(current)
{
}

CropItemCommand::~CropItemCommand() = default;

// static
CropItemCommand::Frame CropItemCommand::FrameOf(const SceneObject& layer)
{
    return { QRectF(layer.x(), layer.y(), layer.width(), layer.height()),
        QPointF(layer.offsetX(), layer.offsetY()), QPointF(layer.scaleX(), layer.scaleY()) };
}

bool CropItemCommand::execute()
{
    SceneObject* layer = ObjectIDPtr<SceneObject>(m_id).get();
    if (!layer)
        return false;
    Apply(layer, m_current);
    return true;
}

void CropItemCommand::revert()
{
    SceneObject* layer = ObjectIDPtr<SceneObject>(m_id).get();
    if (!layer) {
        notifyStackCorruption();
        LOG(ERROR) << "Undo stack corruption: attempting to revert deleted object.";
        return;
    }
    Apply(layer, m_original);
}

} // namespace Orvo
