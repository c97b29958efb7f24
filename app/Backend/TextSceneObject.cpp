// Copyright Orvo Studio authors.
#include "TextSceneObject.h"

#include <cmath>

#include <QtCore/QFileInfo>

#include "Model/SceneObjectSource.h"
#include "Utils/Native/FileUtils.h"

namespace Orvo {

namespace {

constexpr int kVersion = 2;

// The native keys, read here and written on every store.
constexpr std::string_view kTextKeys[] = { "pixelSize", "filePath", "isTextFromFile", "pointSize" };

bool HasTextExtension(const QFileInfo& info)
{
    static const QStringList kExtensions { QStringLiteral("txt"), QStringLiteral("text"),
        QStringLiteral("md"), QStringLiteral("markdown") };
    return kExtensions.contains(info.suffix(), Qt::CaseInsensitive);
}

} // namespace

TextSceneObject::TextSceneObject(QObject* parent)
    : SceneObject(parent)
{
    connect(this, &TextSceneObject::pixelSizeChanged, this, &Object::requestStore,
        Qt::DirectConnection);
    connect(this, &TextSceneObject::isTextFromFileChanged, this, &Object::requestStore,
        Qt::DirectConnection);
    connect(
        this, &TextSceneObject::filePathChanged, this, &Object::requestStore, Qt::DirectConnection);
    connect(
        this, &TextSceneObject::filePathChanged, this, &TextSceneObject::readableFilePathChanged);
    connect(this, &TextSceneObject::isTextFromFileChanged, this,
        &TextSceneObject::readableFilePathChanged);
}

TextSceneObject::~TextSceneObject() = default;

void TextSceneObject::setPixelSize(int pixelSize)
{
    if (m_pixelSize == pixelSize)
        return;
    m_pixelSize = pixelSize;
    emit pixelSizeChanged();
}

void TextSceneObject::setFilePath(const QString& filePath)
{
    if (m_filePath == filePath)
        return;
    m_filePath = filePath;
    emit filePathChanged();
}

void TextSceneObject::setIsTextFromFile(bool fromFile)
{
    if (m_isTextFromFile == fromFile)
        return;
    m_isTextFromFile = fromFile;
    emit isTextFromFileChanged();
}

namespace {

// The local path `path` names (a plain absolute path or a file URL), else
// empty.
QString LocalPathOf(const QString& path)
{
    if (path.startsWith(QLatin1Char('/')))
        return path;
    const QUrl url(path);
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

// static
bool TextSceneObject::IsReadableTextFile(const QString& path)
{
    const QString local = LocalPathOf(path);
    if (local.isEmpty())
        return false;
    // A link is judged by what it points to: "notes.txt" may lead anywhere.
    const QFileInfo target(QFileInfo(local).canonicalFilePath());
    return target.exists() && target.isFile() && HasTextExtension(target)
        && target.size() <= kMaxTextFileSize;
}

QString TextSceneObject::readableFilePath() const
{
    if (!m_isTextFromFile || !IsReadableTextFile(m_filePath))
        return {};
    return LocalPathOf(m_filePath);
}

QString TextSceneObject::defaultBaseName() const
{
    if (!m_isTextFromFile || m_filePath.isEmpty())
        return SceneObject::defaultBaseName();
    return FileUtils::GetFileInfo(m_filePath).fileName();
}

// static
void TextSceneObject::migrateStore(base::Value::Dict& dict)
{
    const base::Value* version = dict.Find("version");
    if (version && version->is_int() && version->GetInt() != 1)
        return;
    const base::Value* pointSize = dict.Find("pointSize");
    if (!pointSize || !(pointSize->is_int() || pointSize->is_double()))
        return;
    const double points = pointSize->GetDouble();
    dict.Set("pixelSize", static_cast<int>(std::trunc(points + std::copysign(0.5, points))));
}

void TextSceneObject::storeToImpl(base::Value::Dict& dict, bool withId) const
{
    SceneObject::storeToImpl(dict, withId);
    storeVersion(dict, kVersion);
    dict.Set("pixelSize", m_pixelSize);
    dict.Set("filePath", m_filePath.toStdString());
    dict.Set("isTextFromFile", m_isTextFromFile);
    dict.Remove("pointSize");
}

void TextSceneObject::restoreFromImpl(
    scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict)
{
    base::Value::Dict migrated;
    const base::Value::Dict* source = &dict;
    if (restoreVersion(dict) != kVersion) {
        migrated = dict.Clone();
        migrateStore(migrated);
        source = &migrated;
    }
    SceneObject::restoreFromImpl(std::move(context), *source);
    for (std::string_view key : kTextKeys)
        keptStoredKeys().Remove(key);
    if (std::optional<int> size = source->FindInt("pixelSize"))
        setPixelSize(*size);
    if (const std::string* path = source->FindString("filePath"))
        setFilePath(QString::fromStdString(*path));
    if (std::optional<bool> fromFile = source->FindBool("isTextFromFile"))
        setIsTextFromFile(*fromFile);
}

} // namespace Orvo
