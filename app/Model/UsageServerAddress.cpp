// Copyright Orvo Studio authors.
#include "Model/UsageServerAddress.h"

#include <QtCore/QUrl>

namespace Orvo {

QString UsageServerAddress(const QString& uri, const QString& streamKey)
{
    QString address = uri;
    const QUrl url(uri, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty()) {
        address = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)
                      .toString();
    }
    if (!streamKey.isEmpty())
        address.replace(streamKey, QString(streamKey.size(), QLatin1Char('*')));
    return address;
}

} // namespace Orvo
