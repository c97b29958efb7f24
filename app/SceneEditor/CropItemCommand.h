// Copyright Orvo Studio authors.
#pragma once

// The undo step of a finished crop-frame drag of one layer: its frame
// (x, y, width, height), content offset and content scale before and after.
//
// Threading: main thread only.

#include <QtCore/QPointF>
#include <QtCore/QRectF>

#include "Core/UndoCommand.h"
#include "base/unguessable_token.h"

namespace Orvo {

class SceneObject;

class CropItemCommand : public UndoCommand
{
    OQK_RTTI_DECLARE(CropItemCommand, UndoCommand, 0x43524F50)

public:
    struct Frame
    {
        QRectF rect;
        QPointF offset;
        QPointF scale;
    };

    CropItemCommand(base::UnguessableToken id, Frame original, Frame current);
    ~CropItemCommand() override;

    // The frame `layer` has now.
    static Frame FrameOf(const SceneObject& layer);

    std::string_view commandId() const override { return "CropItemCommand"; }
    QString description() const override { return QStringLiteral("Crop transform"); }
    bool execute() override;
    void revert() override;

private:
    const base::UnguessableToken m_id;
    const Frame m_original;
    const Frame m_current;
};

} // namespace Orvo
