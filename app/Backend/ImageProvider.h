// Copyright Orvo Studio authors.
#pragma once

// Hands an image that exists only in memory (a preview made by native
// code) to a QML Image item: it registers a private image provider under a
// name of its own with the QML engine it lives in and points the item's
// `source` at a URL that changes with every new picture, so the item
// reloads each time.
//
// Bridge: the provider registers when QML has made it (classBegin), since
// only then is its engine known; one made outside QML registers nothing and
// only holds the image.
//
// Threading: main thread only; the private provider serves synchronously.
// Ownership: the engine owns the private provider; the image item is
// borrowed (guarded).

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtQml/QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

namespace Orvo {

class ImageProviderImpl;

class ImageProvider : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(
        QObject* image READ imageComponent WRITE setImageComponent NOTIFY imageComponentChanged)

public:
    explicit ImageProvider(QObject* parent = nullptr);
    ~ImageProvider() override;

    QObject* imageComponent() const { return m_imageComponent.data(); }
    void setImageComponent(QObject* component);
    // Holds `image` and points the bound item at it under a new URL.
    Q_INVOKABLE void setImage(const QImage& image);

    QString providerName() const { return m_providerName; }

    void classBegin() override;
    void componentComplete() override { }

signals:
    void imageComponentChanged();

private:
    const QString m_providerName;
    ImageProviderImpl* m_provider = nullptr;
    QPointer<QQmlEngine> m_engine;
    QPointer<QObject> m_imageComponent;
    // The image held before the engine is known.
    QImage m_pendingImage;
    int32_t m_counter = 0;
};

} // namespace Orvo
