// Copyright Orvo Studio authors.
#include "Core/ObjectID.h"

#include <unordered_map>

#include <QtCore/QObject>

#include "base/values.h"
#include "streamcore/crashpad.h"

namespace Orvo {

namespace {

using Registry = std::unordered_map<base::UnguessableToken, QObject*, base::UnguessableTokenHash>;

// Never destroyed: objects may withdraw their identifiers during static
// destruction.
Registry& GetRegistry()
{
    static Registry* registry = new Registry();
    return *registry;
}

} // namespace

namespace internal {

QObject* LookupObjectIDImpl(const base::UnguessableToken& id)
{
    if (id.is_empty())
        return nullptr;
    const Registry& registry = GetRegistry();
    const auto it = registry.find(id);
    return it == registry.end() ? nullptr : it->second;
}

QObject* RegisterObjectIDImpl(const base::UnguessableToken& id, QObject* owner)
{
    return GetRegistry().emplace(id, owner).first->second;
}

void UnregisterObjectIDImpl(const base::UnguessableToken& id, QObject* owner)
{
    Registry& registry = GetRegistry();
    const auto it = registry.find(id);
    // After a restore collision the registry holds the first object; its
    // duplicate going away must not make the first one unfindable.
    if (it != registry.end() && it->second == owner)
        registry.erase(it);
}

} // namespace internal

std::string ObjectIDToDebugString(const base::UnguessableToken& id)
{
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(32);
    for (uint64_t half : { id.GetHighForSerialization(), id.GetLowForSerialization() }) {
        for (int byte = 0; byte < 8; ++byte) {
            const unsigned value = (half >> (8 * byte)) & 0xFF;
            text.push_back(kHexDigits[value >> 4]);
            text.push_back(kHexDigits[value & 0xF]);
        }
    }
    return text;
}

void OnIdRestoreCollision(const base::UnguessableToken& id, QObject* registered)
{
    base::Value::Dict context;
    context.Set("id", ObjectIDToDebugString(id));
    if (registered)
        context.Set("objectType", registered->metaObject()->className());
    streamcore::crashpad::SendErrorReportWithStackTrace(streamcore::Error::Severity::kError,
        "Id collision detected", base::Value(std::move(context)));
}

} // namespace Orvo
