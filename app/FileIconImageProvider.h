// Copyright Orvo Studio authors.
#pragma once

// Gives QML the icon of a file, "image://fileIcon/" followed by the
// percent-encoded path, and is the file icon provider of the application.
// When the file sits inside an application bundle (a folder whose suffix is
// "app"), the outermost such bundle's icon is given instead.
//
// Least form: icons come from the icon theme by file type.
//
// Threading: QML calls it on its image-loading threads; it holds no state.
// Ownership: the QML engine owns it once registered.

#include <QtGui/QAbstractFileIconProvider>
#include <QtQuick/QQuickImageProvider>

namespace Orvo {

class FileIconImageProvider : public QQuickImageProvider, public QAbstractFileIconProvider
{
public:
    FileIconImageProvider();
    ~FileIconImageProvider() override;

    // `size` is left untouched.
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The file named by `id` (Latin-1, percent-encoded), or the outermost
    // application bundle around it.
    static QString PathForId(const QString& id);
};

} // namespace Orvo
