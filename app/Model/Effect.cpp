// Copyright Orvo Studio authors.
#include "Model/Effect.h"

namespace Orvo {

Effect::Effect(base::UnguessableToken id, QObject* parent)
    : QObject(parent)
    , ObjectIDFactory<Effect>(this)
{
    if (!id.is_empty())
        RestoreID(id);
}

Effect::~Effect() = default;

} // namespace Orvo
