// Copyright Orvo Studio authors.
#include "Model/SceneTemplateData.h"

#include <QtCore/QJsonDocument>

#include "base/json/json_reader.h"
#include "base/logging.h"

namespace Orvo {
namespace {

void RemoveEffectIds(base::Value::Dict& owner)
{
    if (base::Value::List* effects = owner.FindList("effects")) {
        for (base::Value& effect : *effects) {
            if (base::Value::Dict* dict = effect.GetIfDict())
                dict->Remove("id");
        }
    }
}

// Counts the layer entries of `layers` at all depths and sanitises each;
// false when an entry is not a dictionary or has a "childItems" that is not
// a list.
bool WalkLayers(base::Value::List& layers, int& count)
{
    for (base::Value& entry : layers) {
        base::Value::Dict* layer = entry.GetIfDict();
        if (!layer)
            return false;
        ++count;
        layer->Remove("id");
        layer->Remove("filePath");
        layer->Remove("isTextFromFile");
        RemoveEffectIds(*layer);
        if (base::Value* children = layer->Find("childItems")) {
            if (!children->is_list() || !WalkLayers(children->GetList(), count))
                return false;
        }
    }
    return true;
}

} // namespace

std::optional<SceneTemplateData> SceneTemplateData::Parse(const QVariantMap& data)
{
    const QByteArray json = QJsonDocument::fromVariant(data).toJson(QJsonDocument::Compact);
    std::optional<base::Value> parsed = base::JSONReader::Read(json.toStdString());
    if (!parsed || !parsed->is_dict()) {
        LOG(ERROR) << "Scene template data is not a JSON object";
        return std::nullopt;
    }
    SceneTemplateData result;
    result.sceneDict = std::move(parsed->GetDict());
    base::Value::List* layers = result.sceneDict.FindList("childItems");
    if (!layers || layers->empty()) {
        LOG(ERROR) << "Scene template has no layers";
        return std::nullopt;
    }
    if (!WalkLayers(*layers, result.layerCount)) {
        LOG(ERROR) << "Scene template childItems contains malformed entries";
        return std::nullopt;
    }
    result.sceneDict.Remove("id");
    RemoveEffectIds(result.sceneDict);
    for (const char* key : { "transitionTo", "transitionFrom" }) {
        if (base::Value::Dict* overrides = result.sceneDict.FindDict(key)) {
            for (auto [name, value] : *overrides) {
                if (base::Value::Dict* animation = value.GetIfDict()) {
                    animation->Remove("id");
                    RemoveEffectIds(*animation);
                }
            }
        }
    }
    return result;
}

} // namespace Orvo
