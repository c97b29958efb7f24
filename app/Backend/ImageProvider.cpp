// Copyright Orvo Studio authors.
#include "ImageProvider.h"

#include <QtCore/QUuid>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickImageProvider>

namespace Orvo {

// Serves the one image it holds, whatever the id asks.
class ImageProviderImpl : public QQuickImageProvider
{
public:
    ImageProviderImpl()
        : QQuickImageProvider(QQmlImageProviderBase::Image)
    {
    }

    void setImage(const QImage& image) { m_image = image; }

    QImage requestImage(const QString&, QSize* size, const QSize&) override
    {
        if (size)
            *size = m_image.size();
        return m_image;
    }

private:
    QImage m_image;
};

ImageProvider::ImageProvider(QObject* parent)
    : QObject(parent)
    , m_providerName(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

ImageProvider::~ImageProvider()
{
    if (m_engine && m_provider)
        m_engine->removeImageProvider(m_providerName);
    if (m_imageComponent)
        m_imageComponent->setProperty("source", QVariant());
}

void ImageProvider::classBegin()
{
    QQmlEngine* engine = qmlEngine(this);
    if (!engine || m_engine)
        return;
    m_engine = engine;
    m_provider = new ImageProviderImpl;
    m_provider->setImage(m_pendingImage);
    engine->addImageProvider(m_providerName, m_provider);
}

void ImageProvider::setImageComponent(QObject* component)
{
    if (m_imageComponent.data() == component)
        return;
    m_imageComponent = component;
    emit imageComponentChanged();
}

void ImageProvider::setImage(const QImage& image)
{
    // The engine deletes the provider with itself.
    if (m_engine && m_provider)
        m_provider->setImage(image);
    else
        m_pendingImage = image;
    if (!m_imageComponent)
        return;
    m_imageComponent->setProperty(
        "source", QStringLiteral("image://%1/%2").arg(m_providerName).arg(m_counter));
    ++m_counter;
}

} // namespace Orvo
