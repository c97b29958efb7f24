// Copyright Orvo Studio authors.
#ifndef OQK_QT_PATH_UTILS_H_
#define OQK_QT_PATH_UTILS_H_

// Conversions between Qt's texts and URLs and the kit's file paths.

#include <optional>
#include <string>

#include "base/files/file_path.h"

class QString;
class QUrl;

namespace oqk {

// The UTF-8 encoding of `path`, the form file paths take on this platform.
std::string toPlatformPathString(const QString& path);

// The local file that `url` names; none for any URL that is not a local file
// (web addresses, qrc resources, empty URLs).
std::optional<base::FilePath> toFilePath(const QUrl& url);

}  // namespace oqk

#endif  // OQK_QT_PATH_UTILS_H_
