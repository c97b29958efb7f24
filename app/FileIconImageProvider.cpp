// Copyright Orvo Studio authors.
#include "FileIconImageProvider.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtGui/QIcon>

namespace Orvo {

namespace {

// Icons asked for without a size.
constexpr int kDefaultIconSize = 32;

// The theme that the install script provides.
constexpr char kIconTheme[] = "Adwaita";

void EnsureIconTheme()
{
    static const bool done = [] {
        // Offscreen, Qt searches no system folder at all.
        QStringList paths = QIcon::themeSearchPaths();
        const QStringList systemPaths = QStandardPaths::locateAll(
            QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
            QStandardPaths::LocateDirectory);
        for (const QString& path : systemPaths) {
            if (!paths.contains(path))
                paths.append(path);
        }
        if (paths != QIcon::themeSearchPaths())
            QIcon::setThemeSearchPaths(paths);
        // A theme the desktop chose is kept.
        const QString theme = QIcon::themeName();
        if (theme.isEmpty() || theme == QLatin1String("hicolor"))
            QIcon::setThemeName(QString::fromLatin1(kIconTheme));
        return true;
    }();
    (void)done;
}

} // namespace

FileIconImageProvider::FileIconImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
{
    EnsureIconTheme();
}

FileIconImageProvider::~FileIconImageProvider() = default;

// static
QString FileIconImageProvider::PathForId(const QString& id)
{
    // Qt Quick hands over the id with non-ASCII characters already decoded,
    // so it is read as UTF-8 (which leaves an ASCII id as it is), never cut
    // down to Latin-1.
    QString path = QUrl::fromPercentEncoding(id.toUtf8());
    // The last bundle met on the way up is the outermost one.
    QString dir = QFileInfo(path).absolutePath();
    while (true) {
        const QFileInfo info(dir);
        if (info.suffix().compare(QLatin1String("app"), Qt::CaseInsensitive) == 0 && info.isDir())
            path = dir;
        const QString parent = info.absolutePath();
        if (parent == dir)
            break;
        dir = parent;
    }
    return path;
}

QPixmap FileIconImageProvider::requestPixmap(const QString& id, QSize*, const QSize& requestedSize)
{
    const QFileInfo target(PathForId(id));
    QIcon fileIcon = icon(target);
    // Themes often lack the icon of the exact type (text/plain) but have the
    // generic one of its kind (text-x-generic).
    if (fileIcon.isNull())
        fileIcon = QIcon::fromTheme(QMimeDatabase().mimeTypeForFile(target).genericIconName());
    const QSize size = requestedSize.isValid() && !requestedSize.isEmpty()
        ? requestedSize
        : QSize(kDefaultIconSize, kDefaultIconSize);
    return fileIcon.pixmap(size, QIcon::Normal, QIcon::Off);
}

} // namespace Orvo
