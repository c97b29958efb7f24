// Copyright Orvo Studio authors.
#pragma once

// Product links and web addresses as the paste sees them: whether a text is
// a link of the application's own schemes ("orvo", "qelm", or the maker's
// web link form that stands for them), the action link a URL names, and
// whether a pasted or dropped address can become a web layer and of which
// kind.
//
// Everything here is outside input and only classified: nothing is opened
// or fetched. A web layer is made only for http and https addresses with a
// host; every other scheme (file, ftp, javascript, ...) is refused.
//
// Threading: any; pure functions.

#include <optional>

#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>

class QMimeData;

namespace Orvo {

class ProductLink
{
public:
    // The maker's web link form: "https://" + kLinkHost + "/action/...".
    static constexpr char kLinkHost[] = "link.orvo.studio";
    // The hosts of the maker's element service.
    static constexpr char kElementHosts[2][24] = { "elements.orvo.studio", "vorrel.orvo.studio" };

    struct WebLayerInsertion
    {
        QString sceneObjectSourceName;
        QVariantMap initialProps;
    };

    // Whether `url`'s scheme is "orvo" or "qelm", in any letter case.
    static bool IsSupportedScheme(const QUrl& url);
    // Whether the trimmed text is a link of our schemes or begins with the
    // maker's web link prefix.
    static bool IsOrvoUrlText(const QString& text);
    // The action link `url` stands for: itself for our schemes with the
    // host "action", the web link form rewritten to "orvo://action/...";
    // an invalid URL otherwise.
    static QUrl ActionUrl(const QUrl& url);
    // The first URL of `mime` as text, else its trimmed text, else null.
    static QString ExtractRawUrlFromMimeData(const QMimeData* mime);
    static bool IsHttpOrHttpsUrl(const QUrl& url);
    static std::optional<WebLayerInsertion> ResolveWebLayerInsertionFromRawUrl(const QString& text);
};

} // namespace Orvo
