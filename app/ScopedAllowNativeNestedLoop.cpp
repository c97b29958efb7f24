// Copyright Orvo Studio authors.
#include "ScopedAllowNativeNestedLoop.h"

#include "GuiTaskRunnerEventDispatcher.h"
#include "base/check.h"

namespace Orvo {

namespace {

GuiTaskRunnerEventDispatcher* MainDispatcher()
{
    GuiTaskRunnerEventDispatcher* dispatcher = GuiTaskRunnerEventDispatcher::Get();
    CHECK(dispatcher) << "no GUI application with the task-runner dispatcher";
    return dispatcher;
}

} // namespace

ScopedAllowNativeNestedLoop::ScopedAllowNativeNestedLoop()
    : m_wasInNativeNestedLoop(MainDispatcher()->isInNativeNestedLoop())
{
    MainDispatcher()->setInNativeNestedLoop(true);
    m_allowTasks.emplace();
}

ScopedAllowNativeNestedLoop::~ScopedAllowNativeNestedLoop()
{
    m_allowTasks.reset();
    GuiTaskRunnerEventDispatcher* dispatcher = MainDispatcher();
    dispatcher->setInNativeNestedLoop(m_wasInNativeNestedLoop);
    dispatcher->wakeUp();
}

} // namespace Orvo
