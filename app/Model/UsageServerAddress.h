// Copyright Orvo Studio authors.
#pragma once

// The server address of an output as usage records may carry it: without
// user information (credentials), query and fragment (where ingest services
// put tokens), and with every occurrence of the stream key masked by as
// many "*" characters. A text that is no URL keeps only the masking.

#include <QtCore/QString>

namespace Orvo {

QString UsageServerAddress(const QString& uri, const QString& streamKey);

} // namespace Orvo
