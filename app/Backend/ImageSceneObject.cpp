// Copyright Orvo Studio authors.
#include "ImageSceneObject.h"

#include <QtCore/QFileInfo>

#include "Model/SceneObjectSource.h"
#include "Utils/Native/FileUtils.h"

namespace Orvo {

ImageSceneObject::ImageSceneObject(QObject* parent)
    : SceneObject(parent)
{
}

ImageSceneObject::~ImageSceneObject() = default;

void ImageSceneObject::setSource(const QString& source)
{
    if (m_source == source)
        return;
    m_source = source;
    emit sourceChanged();
}

// static
bool ImageSceneObject::IsLoadableImageSource(const QString& source)
{
    const QUrl url(source);
    if (url.scheme() == QLatin1String("qrc"))
        return true;
    if (!url.isLocalFile())
        return false;
    const QFileInfo target(QFileInfo(url.toLocalFile()).canonicalFilePath());
    return target.exists() && target.isFile() && target.size() <= kMaxImageFileSize;
}

QUrl ImageSceneObject::displaySource() const
{
    return IsLoadableImageSource(m_source) ? QUrl(m_source) : QUrl();
}

QString ImageSceneObject::defaultBaseName() const
{
    if (m_source.isEmpty() && sceneObjectSource())
        return SceneObject::defaultBaseName();
    return FileUtils::GetFileInfo(m_source).fileName();
}

void ImageSceneObject::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    SceneObject::storeToImpl(dict, withId);
    dict.Set("source", m_source.toStdString());
}

void ImageSceneObject::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    SceneObject::restoreFromImpl(std::move(context), dict);
    keptStoredKeys().Remove("source");
    if (const std::string* source = dict.FindString("source"))
        setSource(QString::fromStdString(*source));
}

} // namespace Orvo
