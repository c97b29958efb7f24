// Copyright Orvo Studio authors.
#pragma once

// Gives QML the icon of a file, "image://fileIcon/" followed by the
// percent-encoded path, and is the file icon provider of the application.
// When the file sits inside an application bundle (an existing folder whose
// suffix is "app", in any case), the outermost such bundle's icon is given
// instead.
//
// Icons come from the MIME database and the icon theme: the icon of the
// file's type, else the generic icon of its kind. Where no desktop names an
// icon theme (Qt then uses "hicolor", which has no file-type icons) the
// constructor selects "Adwaita" and adds the system's icon folders to Qt's
// search path, once per process.
//
// Threading: main thread; Qt Quick loads pixmap providers synchronously on
// the GUI thread. It holds no state.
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

    // The file named by `id` (percent-encoded), or the outermost application
    // bundle around it.
    static QString PathForId(const QString& id);
};

} // namespace Orvo
