// Copyright Orvo Studio authors.
#pragma once

// The identifier holder embedded in an identified object: it makes the
// object's identifier on first request or takes one restored from stored
// data, registers it for its owner, and withdraws it when detached or
// destroyed. Use it through ObjectIDFactory<T>.
//
// Restoring an identifier that another live object holds is reported
// (OnIdRestoreCollision), not fatal: the registry keeps the object registered
// first, and the restored one carries the identifier without being found by
// it. Resolving duplicates is the session's business.
//
// Threading: main thread only. Ownership: borrows its owner, which it is part
// of.

#include "base/unguessable_token.h"

class QObject;

namespace Orvo::internal {

class ObjectIDFactoryBase
{
public:
    explicit ObjectIDFactoryBase(QObject* owner);
    ObjectIDFactoryBase(const ObjectIDFactoryBase&) = delete;
    ObjectIDFactoryBase& operator=(const ObjectIDFactoryBase&) = delete;
    // Withdraws the identifier.
    virtual ~ObjectIDFactoryBase();

    // The identifier, made and registered on first request.
    base::UnguessableToken GetIDImpl() const;
    // Takes an identifier read from stored data. It must not be empty, and an
    // object's identifier never changes once it has one (both checked).
    void RestoreIDImpl(const base::UnguessableToken& id);
    // Withdraws the identifier from the registry and forgets it; answers the
    // identifier it had (empty for none). Asking again makes a new one.
    base::UnguessableToken DetachImpl();

    bool HasIDImpl() const { return !m_id.is_empty(); }

private:
    QObject* m_owner;
    mutable base::UnguessableToken m_id;
};

} // namespace Orvo::internal
