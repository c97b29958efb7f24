// Copyright Orvo Studio authors.
#include "Model/MementoUndoCommand.h"

#include <utility>

#include "Model/Object.h"
#include "Model/RestoreContextProvider.h"
#include "base/functional/callback_helpers.h"

namespace Orvo {

MementoUndoCommand::MementoUndoCommand(Object& object, QString description)
    : m_id(object.id())
    , m_description(std::move(description))
{
    if (Object* live = findObject())
        live->storeTo(m_beforeState, /*withId=*/true);
}

MementoUndoCommand::~MementoUndoCommand() = default;

Object* MementoUndoCommand::findObject() const { return Object::GetObjectWithId(m_id); }

// static
void MementoUndoCommand::RestoreInNewPass(Object& object, const base::Value::Dict& state)
{
    object.cancelRestore();
    scoped_refptr<streamcore::RestoreContext> context;
    if (RestoreContextProvider* provider = object.restoreContextProvider())
        context = provider->createContext(base::DoNothing());
    object.restoreFrom(std::move(context), state);
}

bool MementoUndoCommand::execute()
{
    Object* object = findObject();
    if (!object)
        return false;
    if (m_firstExecution) {
        object->storeTo(m_afterState, /*withId=*/true);
        m_firstExecution = false;
        return true;
    }
    RestoreInNewPass(*object, m_afterState);
    return false;
}

void MementoUndoCommand::revert()
{
    Object* object = findObject();
    if (!object) {
        notifyStackCorruption();
        return;
    }
    RestoreInNewPass(*object, m_beforeState);
}

} // namespace Orvo
