// Copyright Orvo Studio authors.
#include "ClipboardDocument.h"

#include <algorithm>
#include <set>

#include <QtCore/QMimeData>
#include <QtCore/QUrl>

#include "Model/Object.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/json/values_util.h"

namespace Orvo {
namespace {

// The JSON nesting limit of documents, read and written alike.
constexpr size_t kMaxDepth = 200;

bool IsWebAddress(const std::string& text)
{
    const QUrl url(QString::fromStdString(text));
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void RemoveTakenId(base::Value::Dict& object, std::set<base::UnguessableToken>& seen)
{
    const base::Value* stored = object.Find("id");
    if (!stored)
        return;
    const std::optional<base::UnguessableToken> id = base::ValueToUnguessableToken(*stored);
    if (!id || Object::GetObjectWithId(*id) || !seen.insert(*id).second)
        object.Remove("id");
}

int SanitizeList(base::Value::List& layers, bool trustLocalFiles,
    std::set<base::UnguessableToken>& seen)
{
    int removed = 0;
    for (base::Value& entry : layers) {
        base::Value::Dict* layer = entry.GetIfDict();
        if (!layer)
            continue;
        RemoveTakenId(*layer, seen);
        if (base::Value::List* effects = layer->FindList("effects")) {
            for (base::Value& effect : *effects) {
                if (base::Value::Dict* dict = effect.GetIfDict())
                    RemoveTakenId(*dict, seen);
            }
        }
        if (!trustLocalFiles) {
            removed += static_cast<int>(layer->Remove("filePath"));
            layer->Remove("isTextFromFile");
            const std::string* source = layer->FindString("source");
            if (source && !source->empty() && !IsWebAddress(*source)) {
                layer->Remove("source");
                ++removed;
            }
        }
        if (base::Value::List* children = layer->FindList("childItems"))
            removed += SanitizeList(*children, trustLocalFiles, seen);
    }
    return removed;
}

} // namespace

// static
std::optional<base::Value::Dict> ClipboardDocument::Read(const QMimeData* mime)
{
    if (!mime || !mime->hasFormat(QLatin1String(kMimeType)))
        return std::nullopt;
    const QByteArray bytes = mime->data(QLatin1String(kMimeType));
    return base::JSONReader::ReadDict(
        std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
        base::JSON_PARSE_CHROMIUM_EXTENSIONS, kMaxDepth);
}

// static
bool ClipboardDocument::HasAction(const base::Value::Dict& document, std::string_view action)
{
    const std::string* app = document.FindString("app");
    const std::string* documentAction = document.FindString("action");
    return app && *app == kApp && documentAction && *documentAction == action
        && document.contains("data");
}

// static
std::optional<QByteArray> ClipboardDocument::Write(std::string_view action, base::Value data)
{
    base::Value::Dict document;
    document.Set("app", kApp);
    document.Set("action", action);
    document.Set("data", std::move(data));
    std::optional<std::string> json = base::WriteJson(document, kMaxDepth);
    if (!json)
        return std::nullopt;
    return QByteArray::fromStdString(*json);
}

// static
bool ClipboardDocument::IsWellFormedLayerList(const base::Value::List& layers)
{
    return std::all_of(layers.begin(), layers.end(), [](const base::Value& entry) {
        if (!entry.is_dict())
            return false;
        const base::Value::List* children = entry.GetDict().FindList("childItems");
        return !children || IsWellFormedLayerList(*children);
    });
}

// static
int ClipboardDocument::LayerListDepth(const base::Value::List& layers)
{
    int depth = 0;
    for (const base::Value& entry : layers) {
        const base::Value::List* children
            = entry.is_dict() ? entry.GetDict().FindList("childItems") : nullptr;
        depth = std::max(depth, 1 + (children ? LayerListDepth(*children) : 0));
    }
    return depth;
}

// static
int ClipboardDocument::SanitizeLayers(base::Value::List& layers, bool trustLocalFiles)
{
    std::set<base::UnguessableToken> seen;
    return SanitizeList(layers, trustLocalFiles, seen);
}

} // namespace Orvo
