// Copyright Orvo Studio authors.
#include "FileUtils.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QTextStream>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>

#include "base/logging.h"

namespace {

void Throw(const QObject* thrower, const QString& message)
{
    if (!thrower)
        return;
    if (QQmlEngine* engine = qmlEngine(thrower))
        engine->throwError(message);
}

} // namespace

FileUtils::FileUtils(QObject* parent)
    : QObject(parent)
{
}

// static
QFileInfo FileUtils::GetFileInfo(const QString& path, const QObject* thrower)
{
    const QUrl url = QUrl::fromUserInput(path, QString(), QUrl::AssumeLocalFile);
    if (url.scheme().isEmpty())
        return QFileInfo(path);
    if (url.scheme() == QLatin1String("qrc"))
        return QFileInfo(QLatin1Char(':') + url.path(QUrl::FullyDecoded));
    if (url.scheme() == QLatin1String("file")) {
        if (url.isLocalFile())
            return QFileInfo(url.toLocalFile());
        Throw(thrower, QStringLiteral("Expected path (%1) to be a path on the local filesystem.").arg(path));
        return QFileInfo();
    }
    Throw(thrower,
        QStringLiteral("Expected absolute path, relative path, or URL with file:// scheme. Path %1 is invalid.")
            .arg(path));
    return QFileInfo();
}

// static
QString FileUtils::ReadTextFile(const QUrl& path)
{
    if (path.isEmpty())
        return QString();
    const QString filePath = path.scheme() == QLatin1String("qrc")
        ? QLatin1Char(':') + path.path(QUrl::FullyDecoded)
        : path.toLocalFile();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        LOG(WARNING) << "File " << filePath.toStdString() << " failed to open.";
        return QString();
    }
    if (file.size() > kMaxReadSize) {
        LOG(WARNING) << "File " << path.toString().toStdString() << " exceeds max read size (actual size: "
                     << file.size() << ")";
    }
    QTextStream stream(&file);
    return stream.read(kMaxReadSize);
}

QFileInfo FileUtils::getFileInfo(const QString& path) const { return GetFileInfo(path, this); }

QString FileUtils::readTextFile(const QUrl& path) const { return ReadTextFile(path); }

QString FileUtils::toLocalFile(const QUrl& path) const { return path.toLocalFile(); }

QUrl FileUtils::fromLocalFile(const QString& path) const { return QUrl::fromLocalFile(path); }

QUrl FileUtils::currentPath() const { return QUrl::fromLocalFile(QDir::currentPath()); }

// static
std::optional<QByteArray> FileUtils::DecodeDataUrl(const QString& dataUrl, const char* label)
{
    static const QString kMarker = QStringLiteral(";base64,");
    const qsizetype marker = dataUrl.indexOf(kMarker);
    if (!dataUrl.startsWith(QLatin1String("data:")) || marker < 0) {
        LOG(WARNING) << label << ": not a base64 data URL";
        return std::nullopt;
    }
    const auto decoded = QByteArray::fromBase64Encoding(dataUrl.mid(marker + kMarker.size()).toLatin1(),
        QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty()) {
        LOG(WARNING) << label << ": invalid base64 payload";
        return std::nullopt;
    }
    return decoded.decoded;
}

bool FileUtils::writeDataUrl(const QString& path, const QString& dataUrl) const
{
    const auto bytes = DecodeDataUrl(dataUrl, "writeDataUrl");
    if (!bytes)
        return false;
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir)) {
        LOG(WARNING) << "writeDataUrl: could not create " << dir.toStdString();
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        LOG(WARNING) << "writeDataUrl: could not open " << path.toStdString() << ": " << file.errorString().toStdString();
        return false;
    }
    const bool written = file.write(*bytes) == bytes->size() && file.flush()
        && file.error() == QFileDevice::NoError;
    const QString error = file.errorString();
    file.close();
    if (!written) {
        LOG(WARNING) << "writeDataUrl: failed to write " << path.toStdString() << ": " << error.toStdString();
        return false;
    }
    return true;
}

bool FileUtils::copyDataUrlImage(const QString& dataUrl) const
{
    const auto bytes = DecodeDataUrl(dataUrl, "copyDataUrlImage");
    if (!bytes)
        return false;
    const QImage image = QImage::fromData(*bytes);
    if (image.isNull()) {
        LOG(WARNING) << "copyDataUrlImage: payload is not a decodable image";
        return false;
    }
    QGuiApplication::clipboard()->setImage(image, QClipboard::Clipboard);
    return true;
}

QString FileUtils::downloadsPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}
