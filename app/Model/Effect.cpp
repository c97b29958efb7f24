// Copyright Orvo Studio authors.
#include "Model/Effect.h"

#include <array>
#include <utility>

#include <QtQml/QJSEngine>

#include "Core/ObjectID.h"
#include "Model/SessionServices.h"
#include "base/json/values_util.h"

namespace Orvo {

namespace {

using Category = streamcore::Error::Category;

streamcore::Error EmptyError()
{
    streamcore::Error error;
    error.severity = streamcore::Error::Severity::kNone;
    error.category = Category::kUnspecified;
    return error;
}

bool IsCommonKey(std::string_view key)
{
    return key == "type" || key == "enabled" || key == "version" || key == "id";
}

std::unique_ptr<Effect> OwnedByNativeCode(std::unique_ptr<Effect> effect)
{
    QJSEngine::setObjectOwnership(effect.get(), QJSEngine::CppOwnership);
    return effect;
}

// The default record of each kind, by the kind's number.
template <std::size_t... Kinds>
constexpr auto MakeDefaultStates(std::index_sequence<Kinds...>)
{
    return std::array<state::EffectState (*)(), sizeof...(Kinds)> { +[]() {
        return state::EffectState(std::in_place_index<Kinds>);
    }... };
}

state::EffectState DefaultStateOf(state::EffectType type)
{
    static constexpr auto kMakers
        = MakeDefaultStates(std::make_index_sequence<state::kEffectKindCount>());
    return kMakers[static_cast<std::size_t>(type)]();
}

} // namespace

Effect::Effect(state::EffectType type, base::Value::Dict parameters, base::UnguessableToken id,
    QObject* parent)
    : QObject(parent)
    , ObjectIDFactory<Effect>(this)
    , m_type(type)
    , m_parameters(std::move(parameters))
    , m_lastError(EmptyError())
{
    if (!id.is_empty())
        RestoreID(id);
}

Effect::Effect(base::UnguessableToken id, QObject* parent)
    : Effect(state::EffectType::DropShadow, {}, id, parent)
{
}

Effect::~Effect()
{
    SessionServices::ReportErrorCategoryChange(m_lastError.category, Category::kUnspecified);
}

// static
std::unique_ptr<Effect> Effect::CreateWithType(state::EffectType type, base::UnguessableToken id)
{
    return OwnedByNativeCode(std::make_unique<Effect>(type, base::Value::Dict(), id));
}

// static
std::unique_ptr<Effect> Effect::CreateFromDict(const base::Value::Dict& dict)
{
    const std::string* typeName = dict.FindString("type");
    if (!typeName)
        return nullptr;
    const std::optional<state::EffectType> type = state::EffectTypeFromName(*typeName);
    if (!type)
        return nullptr;

    base::UnguessableToken id;
    const std::optional<int> version = dict.FindInt("version");
    if (version && *version != 1) {
        if (const base::Value* storedId = dict.Find("id")) {
            if (std::optional<base::UnguessableToken> token
                = base::ValueToUnguessableToken(*storedId))
                id = *token;
        }
    }
    if (id.is_empty())
        id = base::UnguessableToken::Create();

    base::Value::Dict parameters;
    for (const auto [key, value] : dict) {
        if (!IsCommonKey(key))
            parameters.Set(key, value.Clone());
    }
    auto effect = std::make_unique<Effect>(*type, std::move(parameters), id);
    if (std::optional<bool> enabled = dict.FindBool("enabled"))
        effect->m_enabled = *enabled;
    return OwnedByNativeCode(std::move(effect));
}

void Effect::storeTo(base::Value::Dict& dict, bool includeId) const
{
    dict.Set("type", std::string(state::GetEffectTypeName(m_type)));
    dict.Set("enabled", m_enabled);
    for (const auto [key, value] : m_parameters)
        dict.Set(key, value.Clone());
    dict.Set("version", kVersion);
    if (includeId)
        dict.Set("id", base::UnguessableTokenToValue(id()));
}

QString Effect::idString() const { return QString::fromStdString(ObjectIDToDebugString(id())); }

QString Effect::typeName() const
{
    const std::string_view name = state::GetEffectTypeName(m_type);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString Effect::displayName() const
{
    const std::string_view name = state::GetEffectDisplayName(m_type);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

void Effect::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit becameDirty();
    emit enabledChanged();
}

void Effect::setParameters(base::Value::Dict parameters)
{
    if (m_parameters == parameters)
        return;
    m_parameters = std::move(parameters);
    emit becameDirty();
}

void Effect::logError(streamcore::Error error)
{
    const Category previous = m_lastError.category;
    m_lastError = std::move(error);
    SessionServices::ReportErrorCategoryChange(previous, m_lastError.category);
    emit lastErrorChanged();
}

void Effect::clearLastError()
{
    if (m_lastError.severity == streamcore::Error::Severity::kNone)
        return;
    const Category previous = m_lastError.category;
    m_lastError = EmptyError();
    SessionServices::ReportErrorCategoryChange(previous, Category::kUnspecified);
    emit lastErrorChanged();
}

state::EffectState Effect::state() const
{
    state::EffectState record = DefaultStateOf(m_type);
    std::visit([this](auto& kind) { kind.enabled = m_enabled; }, record);
    return record;
}

} // namespace Orvo
