// Copyright Orvo Studio authors.
#pragma once

// One JSON document in a file named by a URL (QML element JsonFile): read it
// as a map or list, write a map or list as indented JSON, copy or remove the
// file. A URL that is neither a local file nor a qrc resource names no file:
// every operation then fails with "empty name".
//
// Never throws: QML reads `error` after a false or undefined result; a later
// success leaves the last error text in place.
//
// Threading: GUI thread.

#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

class JsonFile : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool exists READ exists CONSTANT)
    Q_PROPERTY(bool writeable READ writeable CONSTANT)
    Q_PROPERTY(bool readable READ readable CONSTANT)
    Q_PROPERTY(qint64 size READ size CONSTANT)
    Q_PROPERTY(QString error READ error CONSTANT)

public:
    explicit JsonFile(QObject* parent = nullptr);
    // Names the file directly; source stays empty.
    JsonFile(const QString& fileName, QObject* parent);

    QUrl source() const { return m_source; }
    void setSource(const QUrl& source);
    bool exists() const { return m_file.exists(); }
    bool writeable() const;
    bool readable() const;
    qint64 size() const { return m_file.size(); }
    QString error() const { return m_error; }

    // The document, or an invalid value (undefined in QML) on failure.
    Q_INVOKABLE QVariant read();
    Q_INVOKABLE bool write(const QVariant& data);
    // Fails when `newName` exists.
    Q_INVOKABLE bool copy(const QString& newName);
    Q_INVOKABLE bool remove();
    // The file's name relative to `dir` (the current directory when empty).
    Q_INVOKABLE QString relativeFilePath(const QString& dir = QString()) const;

signals:
    void sourceChanged();

private:
    QUrl m_source;
    QFile m_file;
    QString m_error;
};
