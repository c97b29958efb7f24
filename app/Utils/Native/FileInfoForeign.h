// Copyright Orvo Studio authors.
#pragma once

// What QML reads of the file information values FileUtils.getFileInfo
// returns (Qt's QFileInfo): read-only, constant fields. Not creatable from
// QML.
//
// The engine runs this gadget's reads on the storage of the QFileInfo value
// itself, so the value must be the wrapper's one and only member.

#include <QtCore/QFileInfo>
#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

class FileInfoForeign
{
    Q_GADGET
    QML_FOREIGN(QFileInfo)
    QML_EXTENDED(FileInfoForeign)
    QML_ANONYMOUS
    Q_PROPERTY(bool exists READ exists CONSTANT)
    Q_PROPERTY(QString absoluteFilePath READ absoluteFilePath CONSTANT)
    Q_PROPERTY(QString absolutePath READ absolutePath CONSTANT)
    Q_PROPERTY(QString filePath READ filePath CONSTANT)
    Q_PROPERTY(QString fileName READ fileName CONSTANT)
    Q_PROPERTY(QString baseName READ baseName CONSTANT)
    Q_PROPERTY(QString suffix READ suffix CONSTANT)
    Q_PROPERTY(qint64 size READ size CONSTANT)
    Q_PROPERTY(bool isFile READ isFile CONSTANT)

public:
    bool exists() const { return m_info.exists(); }
    QString absoluteFilePath() const { return m_info.absoluteFilePath(); }
    QString absolutePath() const { return m_info.absolutePath(); }
    QString filePath() const { return m_info.filePath(); }
    QString fileName() const { return m_info.fileName(); }
    QString baseName() const { return m_info.baseName(); }
    QString suffix() const { return m_info.suffix(); }
    qint64 size() const { return m_info.size(); }
    bool isFile() const { return m_info.isFile(); }

private:
    QFileInfo m_info;
};

static_assert(sizeof(FileInfoForeign) == sizeof(QFileInfo),
    "the engine reads the value's storage through this wrapper");
