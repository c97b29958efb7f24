// Copyright Orvo Studio authors.
#include "Session.h"

#include "Core/UndoSystem.h"
#include "base/check.h"

namespace Orvo {

namespace {

Session* instance = nullptr;

} // namespace

// static
void Session::Create()
{
    CHECK(!instance);
    instance = new Session();
}

// static
void Session::Destroy()
{
    CHECK(instance);
    Session* session = instance;
    instance = nullptr;
    delete session;
}

// static
Session& Session::Get() { return *GetPtr(); }

// static
Session* Session::GetPtr()
{
    CHECK(instance);
    return instance;
}

// static
Session* Session::MaybeGetPtr() { return instance; }

// static
bool Session::HasInstance() { return instance != nullptr; }

Session::Session()
    : m_undoSystem(oqk::make_qptr<UndoSystem>())
{
}

Session::~Session() = default;

} // namespace Orvo
