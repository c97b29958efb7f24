// Copyright Orvo Studio authors.
#include "Backend/Integrations/ProfileImageProvider.h"

#include <QtQml/QQmlEngine>

namespace Orvo {

// static
QString ProfileImageProvider::providerId() { return QStringLiteral("profileImage"); }

// static
void ProfileImageProvider::registerImageProvider(QQmlEngine* engine)
{
    // One provider per engine: a later session on the same engine reuses it.
    if (!engine || engine->imageProvider(providerId()))
        return;
    engine->addImageProvider(providerId(), new ProfileImageProvider);
}

ProfileImageProvider::ProfileImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

ProfileImageProvider::~ProfileImageProvider() = default;

QImage ProfileImageProvider::requestImage(const QString&, QSize* size, const QSize&)
{
    if (size)
        *size = QSize();
    return QImage();
}

} // namespace Orvo
