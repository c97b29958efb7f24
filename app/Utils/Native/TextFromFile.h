// Copyright Orvo Studio authors.
#pragma once

// The text of one followed file (QML element TextFromFile): re-read when the
// file changes, at most its first 8,192 characters. The text, rich-text and
// markdown layers show it when their content comes from a file; they decide
// which files may be followed (only ones the user chose) and log their own
// error when the file goes away.
//
// A file that is missing or unreadable reports nothing by itself:
// fileExists turns false and the next read gives empty text.
//
// Threading: GUI thread; the file system watcher notifies on it.

#include <QtCore/QFileSystemWatcher>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

namespace Orvo {

class TextFromFile : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(TextFromFile)
    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY filePathChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool fileExists READ fileExists NOTIFY fileExistsChanged)

public:
    static constexpr qint64 kMaxReadSize = 8192;

    explicit TextFromFile(QObject* parent = nullptr);

    QString filePath() const { return m_filePath; }
    void setFilePath(const QString& filePath);
    QString text() const { return m_text; }
    bool fileExists() const { return m_fileExists; }

    // Reads the file again and always emits textChanged.
    Q_INVOKABLE void readTextFile();
    Q_INVOKABLE void updateFileExists();

public slots:
    // Follows filePath instead of the file followed before, and reads it once
    // following succeeds (it does not for a missing file: the text stays).
    void updateWatcher();

signals:
    void filePathChanged();
    void textChanged();
    void fileExistsChanged();

private:
    QString m_filePath;
    QString m_text;
    QFileSystemWatcher m_watcher;
    bool m_fileExists = false;
};

} // namespace Orvo
