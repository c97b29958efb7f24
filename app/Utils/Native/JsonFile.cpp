// Copyright Orvo Studio authors.
#include "JsonFile.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonParseError>
#include <QtQml/QQmlFile>

JsonFile::JsonFile(QObject* parent)
    : QObject(parent)
{
}

JsonFile::JsonFile(const QString& fileName, QObject* parent)
    : QObject(parent)
    , m_file(fileName)
{
}

void JsonFile::setSource(const QUrl& source)
{
    if (m_source == source)
        return;
    m_source = source;
    m_file.setFileName(QQmlFile::urlToLocalFileOrQrc(source));
    emit sourceChanged();
}

bool JsonFile::writeable() const { return m_file.permissions().testFlag(QFileDevice::WriteUser); }

bool JsonFile::readable() const { return m_file.permissions().testFlag(QFileDevice::ReadUser); }

QVariant JsonFile::read()
{
    if (m_file.fileName().isEmpty()) {
        m_error = tr("empty name");
        return QVariant();
    }
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_error = tr("cannot open file '%1' for reading: %2").arg(m_file.fileName(), m_file.errorString());
        return QVariant();
    }
    const QByteArray bytes = m_file.readAll();
    m_file.close();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        m_error = tr("invalid JSON file '%1' at offset %2").arg(parseError.errorString()).arg(parseError.offset);
        return QVariant();
    }
    return document.toVariant();
}

bool JsonFile::write(const QVariant& data)
{
    if (m_file.fileName().isEmpty()) {
        m_error = tr("empty name");
        return false;
    }
    const QJsonDocument document = QJsonDocument::fromVariant(data);
    if (document.isNull()) {
        m_error = tr("cannot convert '%1' to JSON document").arg(QString::fromLatin1(data.typeName()));
        return false;
    }
    // QJsonDocument::isEmpty() is false for an empty object or array.
    if (document.isObject() ? document.object().isEmpty() : document.array().isEmpty()) {
        m_error = tr("empty data");
        return false;
    }
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        m_error = tr("cannot open file '%1' for writing: %2").arg(m_file.fileName(), m_file.errorString());
        return false;
    }
    const QByteArray text = document.toJson(QJsonDocument::Indented);
    const qint64 written = m_file.write(text);
    m_file.close();
    return written == text.size();
}

bool JsonFile::copy(const QString& newName) { return m_file.copy(newName); }

bool JsonFile::remove() { return m_file.remove(); }

QString JsonFile::relativeFilePath(const QString& dir) const
{
    return QDir(dir.isEmpty() ? QDir::currentPath() : dir).relativeFilePath(m_file.fileName());
}
