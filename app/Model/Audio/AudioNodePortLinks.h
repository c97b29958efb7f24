// Copyright Orvo Studio authors.
#pragma once

// The stored form of a port's connections: the identifiers of its peers,
// and the live peers a stored list names. Shared by both port directions.

#include <QtCore/QList>

#include "Model/Object.h"
#include "base/json/values_util.h"
#include "base/values.h"

namespace Orvo {

template <typename Port> base::Value::List StorePortIds(const QList<Port*>& ports)
{
    base::Value::List ids;
    for (Port* port : ports)
        ids.Append(base::UnguessableTokenToValue(port->id()));
    return ids;
}

// The live ports of type `Port` named by "connectedPorts", in stored order;
// entries that are no identifier or name no such port are skipped.
template <typename Port> QList<Port*> RestoredPorts(const base::Value::Dict& dict)
{
    QList<Port*> ports;
    const base::Value::List* ids = dict.FindList("connectedPorts");
    if (!ids)
        return ports;
    for (const base::Value& value : *ids) {
        std::optional<base::UnguessableToken> id = base::ValueToUnguessableToken(value);
        if (!id)
            continue;
        if (auto* port = qobject_cast<Port*>(Object::GetObjectWithId(*id)))
            ports.append(port);
    }
    return ports;
}

} // namespace Orvo
