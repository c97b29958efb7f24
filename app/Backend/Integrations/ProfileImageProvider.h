// Copyright Orvo Studio authors.
#pragma once

// Serves the profile pictures of the signed-in account and of connected
// platform accounts to QML as "image://profileImage/<account>".
//
// The provider is registered under its name and answers every request with
// an empty image: pictures are not fetched or cached yet.
//
// Threading: registration on the main thread; requests come from Qt Quick's
// image loading.
// Ownership: the QML engine owns the provider once registered.

#include <QtQuick/QQuickImageProvider>

class QQmlEngine;

namespace Orvo {

class ProfileImageProvider : public QQuickImageProvider
{
public:
    // The name under which the provider is registered.
    static QString providerId();
    // Registers a new provider with `engine` unless it has one; a null engine
    // (no QML engine in this process) registers nothing.
    static void registerImageProvider(QQmlEngine* engine);

    ProfileImageProvider();
    ~ProfileImageProvider() override;

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace Orvo
