// Copyright Orvo Studio authors.
#include "GuiApplicationPrivate.h"

#include "GuiTaskRunnerEventDispatcher.h"

namespace Orvo {

int GuiApplicationPrivate::NullArgc = 0;
char* GuiApplicationPrivate::kNullArgv[] = { nullptr };

GuiApplicationPrivate::GuiApplicationPrivate(int& argc, char** argv)
    : QGuiApplicationPrivate(argc, argv)
{
}

GuiApplicationPrivate::~GuiApplicationPrivate() = default;

void GuiApplicationPrivate::createEventDispatcher()
{
    // The platform integration makes the window system's own dispatcher,
    // which ours runs; it must exist first.
    if (!platform_integration)
        createPlatformIntegration();
    eventDispatcher = GuiTaskRunnerEventDispatcher::CreateAndAttachToMainThread();
}

QPixmap GuiApplicationPrivate::applyQIconStyleHelper(QIcon::Mode, const QPixmap& pixmap) const
{
    return pixmap;
}

} // namespace Orvo
