// Copyright Orvo Studio authors.
// Product links, web-address pastes and external actions that reach the
// session: links of the application's schemes opened by the system, and the
// resolution of a web address into a layer.
//
// No link action is carried out yet; an opened link is logged without its
// query (which may hold a stream key) and a web address resolves to nothing
// (an empty map).

#include <QtCore/QUrl>
#include <QtCore/QVariantMap>

#include "Session.h"
#include "base/logging.h"
#include "base/strings/redact_for_logging.h"

namespace Orvo {

QVariantMap Session::resolveWebLayerUrl(const QString&) { return {}; }

void Session::handleOrvoUrlOpenRequested(const QUrl& url)
{
    LOG(INFO) << "Link actions are unavailable: "
              << base::RedactUrlForLogging(url.toString().toStdString());
}

} // namespace Orvo
