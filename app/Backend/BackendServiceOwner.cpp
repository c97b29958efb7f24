// Copyright Orvo Studio authors.
#include "Backend/BackendServiceOwner.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "base/check.h"
#include "base/no_destructor.h"

namespace Orvo {

namespace {

QPointer<QObject>& RegisteredOwner()
{
    static base::NoDestructor<QPointer<QObject>> owner;
    return *owner;
}

} // namespace

// static
QObject& BackendServiceOwner::Get()
{
    QObject* owner = RegisteredOwner().data();
    CHECK(owner) << "no session owns the backend services now";
    return *owner;
}

// static
bool BackendServiceOwner::IsRegistered() { return !RegisteredOwner().isNull(); }

// static
void BackendServiceOwner::Register(QObject* owner)
{
    QPointer<QObject>& registered = RegisteredOwner();
    CHECK(!owner || registered.isNull() || registered == owner)
        << "another object already owns the backend services";
    registered = owner;
}

} // namespace Orvo
