// Copyright Orvo Studio authors.
#include "Core/ObjectIDFactoryBase.h"

#include "Core/ObjectID.h"
#include "base/check.h"

namespace Orvo::internal {

ObjectIDFactoryBase::ObjectIDFactoryBase(QObject* owner)
    : m_owner(owner)
{
}

ObjectIDFactoryBase::~ObjectIDFactoryBase()
{
    DetachImpl();
    m_owner = nullptr;
}

base::UnguessableToken ObjectIDFactoryBase::GetIDImpl() const
{
    if (m_id.is_empty()) {
        m_id = base::UnguessableToken::Create();
        RegisterObjectIDImpl(m_id, m_owner);
    }
    return m_id;
}

void ObjectIDFactoryBase::RestoreIDImpl(const base::UnguessableToken& id)
{
    CHECK(!id.is_empty()) << "Attempted to restore an empty ID";
    if (!m_id.is_empty()) {
        // An object's identifier never changes while it is registered.
        CHECK(m_id == id);
        return;
    }
    m_id = id;
    if (QObject* registered = LookupObjectIDImpl(id)) {
        if (registered != m_owner)
            OnIdRestoreCollision(id, registered);
        return;
    }
    RegisterObjectIDImpl(id, m_owner);
}

base::UnguessableToken ObjectIDFactoryBase::DetachImpl()
{
    const base::UnguessableToken id = m_id;
    if (!id.is_empty())
        UnregisterObjectIDImpl(id, m_owner);
    m_id = base::UnguessableToken();
    return id;
}

} // namespace Orvo::internal
