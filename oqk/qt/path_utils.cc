// Copyright Orvo Studio authors.
#include "oqk/qt/path_utils.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace oqk {

std::string toPlatformPathString(const QString& path) {
  return path.toStdString();
}

std::optional<base::FilePath> toFilePath(const QUrl& url) {
  if (!url.isLocalFile())
    return std::nullopt;
  return base::FilePath(toPlatformPathString(url.toLocalFile()));
}

}  // namespace oqk
