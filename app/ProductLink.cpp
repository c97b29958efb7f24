// Copyright Orvo Studio authors.
#include "ProductLink.h"

#include <QtCore/QMimeData>

namespace Orvo {
namespace {

QString WebLinkPrefix() { return QStringLiteral("https://%1/").arg(QLatin1String(ProductLink::kLinkHost)); }

} // namespace

// static
bool ProductLink::IsSupportedScheme(const QUrl& url)
{
    const QString scheme = url.scheme();
    return scheme.compare(QLatin1String("orvo"), Qt::CaseInsensitive) == 0
        || scheme.compare(QLatin1String("qelm"), Qt::CaseInsensitive) == 0;
}

// static
bool ProductLink::IsOrvoUrlText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QUrl url(trimmed);
    return (url.isValid() && IsSupportedScheme(url)) || trimmed.startsWith(WebLinkPrefix());
}

// static
QUrl ProductLink::ActionUrl(const QUrl& url)
{
    if (IsSupportedScheme(url)) {
        if (url.host().compare(QLatin1String("action"), Qt::CaseInsensitive) != 0)
            return {};
        return url;
    }
    const QString text = url.toString(QUrl::FullyEncoded);
    const QString prefix = WebLinkPrefix() + QLatin1String("action/");
    if (!text.startsWith(prefix))
        return {};
    return QUrl(QStringLiteral("orvo://action/") + text.mid(prefix.size()));
}

// static
QString ProductLink::ExtractRawUrlFromMimeData(const QMimeData* mime)
{
    if (!mime)
        return {};
    if (mime->hasUrls() && !mime->urls().isEmpty())
        return mime->urls().first().toString();
    if (mime->hasText())
        return mime->text().trimmed();
    return {};
}

// static
bool ProductLink::IsHttpOrHttpsUrl(const QUrl& url)
{
    if (!url.isValid() || url.host(QUrl::FullyDecoded).isEmpty())
        return false;
    const QString scheme = url.scheme();
    return scheme.compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
        || scheme.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// static
std::optional<ProductLink::WebLayerInsertion> ProductLink::ResolveWebLayerInsertionFromRawUrl(
    const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::TolerantMode);
    if (!IsHttpOrHttpsUrl(url))
        return std::nullopt;
    QString kind = QStringLiteral("Browser");
    const QString host = url.host(QUrl::FullyDecoded);
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && (url.port() == -1 || url.port() == 443)) {
        for (const char* elementHost : kElementHosts) {
            if (host.compare(QLatin1String(elementHost), Qt::CaseInsensitive) == 0)
                kind = QStringLiteral("Vorrel Element");
        }
    }
    return WebLayerInsertion { kind, QVariantMap { { QStringLiteral("url"), url.toString() } } };
}

} // namespace Orvo
