// Copyright Orvo Studio authors.
// Screenshots of the program output, written to a folder.
//
// The canvases have no frame sink yet (no scene renderer makes frames), so
// every request ends in the unavailable-capture error that QML shows to the
// user.

#include <QtCore/QDebug>

#include "Session.h"

namespace Orvo {

namespace {

void WarnNoFrameSink()
{
    qWarning("Screenshot capture is unavailable: frame sink is not set.");
}

} // namespace

void Session::takeScreenshot(bool)
{
    // With renderers the sink always exists here; until then the user learns
    // that nothing was captured rather than the process stopping.
    WarnNoFrameSink();
    emit screenshotError(QStringLiteral("Screenshot capture is unavailable: no frame sink."));
}

void Session::takeScreenshotToPath(const QString&)
{
    WarnNoFrameSink();
    emit screenshotError(QStringLiteral("Screenshot capture is unavailable: no frame sink."));
}

} // namespace Orvo
