// Copyright Orvo Studio authors.
#pragma once

// File functions for QML (singleton FileUtils of Orvo.Utils.Native): file
// information for a path or URL, reading a small text file, path and URL
// conversions, and writing or copying the images a web page hands over as
// base64 data URLs.
//
// Never throws into QML except from getFileInfo (a path that is no local file
// or resource); every other failure is a warning in the log and an empty or
// false result. Reads are bounded: readTextFile returns at most 65,536
// characters.
//
// Threading: GUI thread (the clipboard is used).

#include <optional>

#include <QtCore/QByteArray>
#include <QtCore/QFileInfo>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>

class FileUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr qint64 kMaxReadSize = 65536;

    explicit FileUtils(QObject* parent = nullptr);

    // The information of a local path, a file URL or a qrc URL. A URL of
    // another scheme, or a file URL that is not local, gives information that
    // does not exist and (when `thrower` lives in a QML engine) a script
    // error.
    static QFileInfo GetFileInfo(const QString& path, const QObject* thrower = nullptr);
    // At most the first 65,536 characters of a local or qrc file; empty when
    // it cannot be opened.
    static QString ReadTextFile(const QUrl& path);

    Q_INVOKABLE QFileInfo getFileInfo(const QString& path) const;
    Q_INVOKABLE QString readTextFile(const QUrl& path) const;
    Q_INVOKABLE QString toLocalFile(const QUrl& path) const;
    Q_INVOKABLE QUrl fromLocalFile(const QString& path) const;
    Q_INVOKABLE QUrl currentPath() const;
    // Writes the decoded payload, creating missing folders; creates nothing
    // when the data URL does not decode.
    Q_INVOKABLE bool writeDataUrl(const QString& path, const QString& dataUrl) const;
    // Puts the decoded image on the clipboard; leaves it unchanged when the
    // payload is no image.
    Q_INVOKABLE bool copyDataUrlImage(const QString& dataUrl) const;
    Q_INVOKABLE QString downloadsPath() const;

private:
    static std::optional<QByteArray> DecodeDataUrl(const QString& dataUrl, const char* label);
};
