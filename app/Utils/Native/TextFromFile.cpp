// Copyright Orvo Studio authors.
#include "TextFromFile.h"

#include <QtCore/QFile>
#include <QtCore/QTextStream>

#include "FileUtils.h"
#include "base/logging.h"

namespace Orvo {

TextFromFile::TextFromFile(QObject* parent)
    : QObject(parent)
{
    updateWatcher();
    connect(this, &TextFromFile::filePathChanged, this, [this] {
        updateFileExists();
        updateWatcher();
    });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        updateFileExists();
        readTextFile();
    });
}

void TextFromFile::setFilePath(const QString& filePath)
{
    if (m_filePath == filePath)
        return;
    m_filePath = filePath;
    emit filePathChanged();
}

void TextFromFile::updateWatcher()
{
    if (m_filePath.isEmpty())
        return;
    const QStringList watched = m_watcher.files();
    if (!watched.isEmpty())
        m_watcher.removePath(watched.last());
    if (m_watcher.addPath(m_filePath))
        readTextFile();
}

void TextFromFile::readTextFile()
{
    if (m_filePath.isEmpty())
        return;
    QString text;
    QFile file(m_filePath);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (file.size() > kMaxReadSize) {
            LOG(WARNING) << "File " << m_filePath.toStdString() << " exceeds max read size (actual size: "
                         << file.size() << ")";
        }
        QTextStream stream(&file);
        text = stream.read(kMaxReadSize);
    }
    m_text = text;
    emit textChanged();
}

void TextFromFile::updateFileExists()
{
    const bool exists = FileUtils::GetFileInfo(m_filePath).exists();
    if (exists == m_fileExists)
        return;
    m_fileExists = exists;
    emit fileExistsChanged();
}

} // namespace Orvo
