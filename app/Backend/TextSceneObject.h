// Copyright Orvo Studio authors.
#pragma once

// The native base of the text layer kinds ("Text", and through its
// subclasses "Enhanced Text" and "Markdown"): the font size in pixels and an
// optional text file that supplies the text. The kind's QML component holds
// the text, colours and font and stores them itself.
//
// Guarantees: a text layer reads only a file that is a local regular text
// file (".txt", ".text", ".md", ".markdown") of at most kMaxTextFileSize
// bytes (readableFilePath()); a stored or pasted layer that names anything
// else (a key, a device, a file of another kind, a remote URL) keeps the
// stored path but never reads it, so a layer the user did not set up cannot
// put an arbitrary local file on the program output.
//
// Threading: main thread only.
// Ownership: as every layer.

#include <QtQml/qqmlregistration.h>

#include "Model/SceneObject.h"

namespace Orvo {

class TextSceneObject : public SceneObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int pixelSize READ pixelSize WRITE setPixelSize NOTIFY pixelSizeChanged)
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY filePathChanged)
    Q_PROPERTY(bool isTextFromFile READ isTextFromFile WRITE setIsTextFromFile NOTIFY
            isTextFromFileChanged)
    Q_PROPERTY(QString readableFilePath READ readableFilePath NOTIFY readableFilePathChanged)

public:
    // Text files are small: a layer shows a few lines.
    static constexpr qint64 kMaxTextFileSize = 1024 * 1024;

    explicit TextSceneObject(QObject* parent = nullptr);
    ~TextSceneObject() override;

    int pixelSize() const { return m_pixelSize; }
    void setPixelSize(int pixelSize);
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString& filePath);
    bool isTextFromFile() const { return m_isTextFromFile; }
    void setIsTextFromFile(bool fromFile);
    // The local path the component may read: filePath when the text comes
    // from a file that passes the rule above, else empty.
    QString readableFilePath() const;
    // Whether `path` names a local regular text file within the size cap.
    static bool IsReadableTextFile(const QString& path);

    // The file's name when the text comes from a file, else the kind's.
    Q_INVOKABLE QString defaultBaseName() const override;
    // Turns the format of older stores into this one (version 1 had
    // "pointSize").
    static void migrateStore(base::Value::Dict& dict);

signals:
    void pixelSizeChanged();
    void filePathChanged();
    void isTextFromFileChanged();
    void readableFilePathChanged();

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;

private:
    int m_pixelSize = 50;
    QString m_filePath;
    bool m_isTextFromFile = false;
};

} // namespace Orvo
