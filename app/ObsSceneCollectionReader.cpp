// Copyright Orvo Studio authors.
#include "ObsSceneCollectionReader.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include "base/logging.h"

namespace obs {

SceneCollectionReader::SceneCollectionReader(const base::Value::Dict& collection)
    : m_collection(collection)
{
}

const base::Value::Dict* SceneCollectionReader::FindSourceByKey(
    std::string_view key, const base::Value& value) const
{
    const base::Value::List* sources = m_collection.FindList("sources");
    if (!sources)
        return nullptr;
    for (const base::Value& source : *sources) {
        const base::Value::Dict* dict = source.GetIfDict();
        if (!dict)
            continue;
        const base::Value* entry = dict->Find(key);
        if (entry && *entry == value)
            return dict;
    }
    return nullptr;
}

// static
QString SceneCollectionReader::BaseFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("obs-studio"));
}

// static
QStringList SceneCollectionReader::GetAllSceneCollections(const QString& baseFolder)
{
    const QDir scenes(QDir(baseFolder).filePath(QStringLiteral("basic/scenes")));
    QStringList paths;
    for (const QFileInfo& info :
        scenes.entryInfoList({ QStringLiteral("*.json") }, QDir::Files, QDir::Unsorted))
        paths.append(info.filePath());
    return paths;
}

// static
QString SceneCollectionReader::ProfilesFolder(const QString& baseFolder)
{
    return QDir(baseFolder).filePath(QStringLiteral("basic/profiles"));
}

// static
QStringList SceneCollectionReader::GetAllProfiles(const QString& baseFolder)
{
    QStringList paths;
    QDirIterator it(ProfilesFolder(baseFolder), { QStringLiteral("*basic.ini") }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(it.next());
    return paths;
}

// static
std::optional<QString> SceneCollectionReader::FindMostRecentlyModifiedFile(const QStringList& paths)
{
    std::optional<QString> newest;
    QDateTime newestTime;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (!info.exists()) {
            LOG(ERROR) << "Failed to get file info for: " << path.toStdString();
            continue;
        }
        const QDateTime modified = info.lastModified();
        if (!newest || modified > newestTime) {
            newest = path;
            newestTime = modified;
        }
    }
    return newest;
}

// static
std::optional<base::UnguessableToken> SceneCollectionReader::UUIDToUnguessableToken(
    std::string_view text)
{
    std::string digits;
    for (char c : text) {
        if (c != '-')
            digits.push_back(c);
    }
    if (digits.size() != 32)
        return std::nullopt;
    const auto parseHalf = [](std::string_view half) -> std::optional<uint64_t> {
        uint64_t value = 0;
        for (char c : half) {
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return std::nullopt;
            value = value << 4 | static_cast<uint64_t>(digit);
        }
        return value;
    };
    const std::optional<uint64_t> high = parseHalf(std::string_view(digits).substr(0, 16));
    const std::optional<uint64_t> low = parseHalf(std::string_view(digits).substr(16));
    if (!high || !low)
        return std::nullopt;
    return base::UnguessableToken::Deserialize(*high, *low);
}

// static
QString SceneCollectionReader::DecodeOBSString(const QString& text)
{
    QString decoded = text;
    decoded.replace(QLatin1String("#22"), QLatin1String("#"));
    decoded.replace(QLatin1String("#3A"), QLatin1String(":"));
    return decoded;
}

} // namespace obs
