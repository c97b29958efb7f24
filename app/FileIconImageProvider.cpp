// Copyright Orvo Studio authors.
#include "FileIconImageProvider.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QIcon>

namespace Orvo {

namespace {

// Icons asked for without a size.
constexpr int kDefaultIconSize = 32;

} // namespace

FileIconImageProvider::FileIconImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
{
}

FileIconImageProvider::~FileIconImageProvider() = default;

// static
QString FileIconImageProvider::PathForId(const QString& id)
{
    QString path = QUrl::fromPercentEncoding(id.toLatin1());
    // Walk up to the root by text (the folders need not exist): the last
    // bundle met is the outermost one.
    QString dir = QFileInfo(path).absolutePath();
    while (true) {
        if (QFileInfo(dir).suffix().compare(QLatin1String("app"), Qt::CaseInsensitive) == 0)
            path = dir;
        const QString parent = QFileInfo(dir).absolutePath();
        if (parent == dir)
            break;
        dir = parent;
    }
    return path;
}

QPixmap FileIconImageProvider::requestPixmap(const QString& id, QSize*, const QSize& requestedSize)
{
    const QIcon fileIcon = icon(QFileInfo(PathForId(id)));
    const QSize size = requestedSize.isValid() && !requestedSize.isEmpty()
        ? requestedSize
        : QSize(kDefaultIconSize, kDefaultIconSize);
    return fileIcon.pixmap(size, QIcon::Normal, QIcon::Off);
}

} // namespace Orvo
