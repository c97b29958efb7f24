// Copyright Orvo Studio authors.
#include "Core/UndoCommandValueType.h"

#include <utility>

#include "Core/UndoSystem.h"

namespace Orvo {

UndoCommandValueType::UndoCommandValueType() = default;

UndoCommandValueType::UndoCommandValueType(std::unique_ptr<UndoCommand> command)
    : m_command(std::move(command))
{
}

UndoCommandValueType::UndoCommandValueType(const UndoCommandValueType& other)
    : m_command(std::move(other.m_command))
{
}

UndoCommandValueType::UndoCommandValueType(UndoCommandValueType&& other) noexcept
    : m_command(std::move(other.m_command))
{
}

UndoCommandValueType& UndoCommandValueType::operator=(const UndoCommandValueType& other)
{
    if (this != &other)
        m_command = std::move(other.m_command);
    return *this;
}

UndoCommandValueType& UndoCommandValueType::operator=(UndoCommandValueType&& other) noexcept
{
    if (this != &other)
        m_command = std::move(other.m_command);
    return *this;
}

UndoCommandValueType::~UndoCommandValueType() = default;

void UndoCommandValueType::execute()
{
    UndoSystem* undoSystem = UndoSystem::current();
    if (!m_command || !undoSystem)
        return;
    undoSystem->executeCommand(std::move(m_command));
}

} // namespace Orvo
