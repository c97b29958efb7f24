// Copyright Orvo Studio authors.
#include "Backend/WindowManager.h"

#include <QtGui/QWindow>

#include "base/check.h"

namespace Orvo {

void RestoreWindowState(QWindow* window, const QString& name, WindowDefault fallback)
{
    CHECK(window);
    WindowStateHandlerImpl::GetCurrent()->RestoreAndApplyWindowState(window, name, fallback);
}

void SaveWindowState(QWindow* window, const QString& name)
{
    CHECK(window);
    WindowStateHandlerImpl::GetCurrent()->ScheduleSaveWindowState(window, name);
}

bool HasWindowStateProperty(const QString& key) { return WindowStateHandlerImpl::GetCurrent()->HasProperty(key); }

bool ClearWindowStateProperty(const QString& key) { return WindowStateHandlerImpl::GetCurrent()->ClearProperty(key); }

} // namespace Orvo
