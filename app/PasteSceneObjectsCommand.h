// Copyright Orvo Studio authors.
#pragma once

// Pastes layers of a clipboard document into a scene, undoably. The scene
// and the parent item are found by identifier at every execute and revert,
// never kept as pointers, so a paste whose scene was deleted meanwhile
// reports stack corruption instead of touching freed objects.
//
// The first execute creates the layers from the document with fresh
// identifiers; the first revert keeps the layers as they were then
// (identifiers included) and forgets the document, so redo brings back the
// same layers with the same identifiers and later commands naming them keep
// working.
//
// Threading: main thread only.
// Ownership: owned by the undo system; holds copies of the layer objects,
// borrows nothing.

#include <optional>
#include <vector>

#include <QtCore/QString>

#include "Core/UndoCommand.h"
#include "base/unguessable_token.h"
#include "base/values.h"

namespace Orvo {

class PasteSceneObjectsCommand : public UndoCommand
{
    OQK_RTTI_DECLARE(PasteSceneObjectsCommand, UndoCommand, 0x50534F43)

public:
    PasteSceneObjectsCommand(base::UnguessableToken sceneId, base::UnguessableToken parentId,
        std::optional<int> row, std::optional<int> sourceWidth, std::optional<int> sourceHeight,
        base::Value::List layers);
    ~PasteSceneObjectsCommand() override;

    std::string_view commandId() const override
    {
        return "Orvo::(anonymous namespace)::PasteSceneObjectsCommand";
    }
    QString description() const override { return QStringLiteral("Paste SceneObjects"); }
    bool execute() override;
    void revert() override;

    // The message shown when a paste would nest groups deeper than `max`.
    static QString MaxGroupDepthMessage(int max);

private:
    const base::UnguessableToken m_sceneId;
    const base::UnguessableToken m_parentId;
    const std::optional<int> m_row;
    const std::optional<int> m_sourceWidth;
    const std::optional<int> m_sourceHeight;
    base::Value::List m_layers;
    std::optional<base::Value::List> m_savedLayers;
    std::vector<base::UnguessableToken> m_pastedIds;
};

} // namespace Orvo
