// Copyright Orvo Studio authors.
#pragma once

// The native base of the "Image" layer kind: the text of the image's source
// URL, stored under "source". The kind's QML components load and draw it.
//
// Guarantees: the component loads only what displaySource() answers: a
// "file:" source that names a local regular file of at most
// kMaxImageFileSize bytes (links judged by their target), or a resource of
// the application ("qrc:"). Any other source (a remote address, a device, a
// pipe, a file too large) is kept and stored unchanged, as is a file that is
// missing now (a drive not mounted), but never read.
//
// Threading: main thread only.

#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>

#include "Model/SceneObject.h"

namespace Orvo {

class ImageSceneObject : public SceneObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QUrl displaySource READ displaySource NOTIFY sourceChanged)

public:
    // Larger than any still a canvas shows; stops a stored layer from
    // making the decoder read a huge file into memory.
    static constexpr qint64 kMaxImageFileSize = 100 * 1024 * 1024;

    explicit ImageSceneObject(QObject* parent = nullptr);
    ~ImageSceneObject() override;

    QString source() const { return m_source; }
    void setSource(const QString& source);
    // The URL the component may load, or empty.
    QUrl displaySource() const;
    static bool IsLoadableImageSource(const QString& source);

    // The file's name, or the kind's when there is no source.
    Q_INVOKABLE QString defaultBaseName() const override;

signals:
    void sourceChanged();

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;

private:
    QString m_source;
};

} // namespace Orvo
