// Copyright Orvo Studio authors.
#pragma once

// Object identifiers: unguessable 128-bit tokens that name model objects in
// undo commands, clipboard documents and stored sessions, so that a reference
// survives the deletion and re-creation of its target; it simply fails to
// resolve while the target is gone.
//
// One process-wide registry maps each identifier to at most one live object.
// Holders (ObjectIDFactoryBase) register and withdraw their object's
// identifier; an object never stays registered after it is destroyed.
//
// Threading: main thread only, no locks.

#include <string>

#include "base/unguessable_token.h"

class QObject;

namespace Orvo {

namespace internal {

// The live object registered under `id`, or null (also for the empty id).
QObject* LookupObjectIDImpl(const base::UnguessableToken& id);

// Registers `owner` under `id` unless the id is registered already; answers
// the object registered under it afterwards.
QObject* RegisterObjectIDImpl(const base::UnguessableToken& id, QObject* owner);
// Removes the entry of `id` when it belongs to `owner`.
void UnregisterObjectIDImpl(const base::UnguessableToken& id, QObject* owner);

} // namespace internal

// The text form of an identifier for logs and error reports: its 16 bytes as
// they lie in memory (high half, then low half, each little-endian) as 32
// upper-case hexadecimal digits; the same text a stored session holds.
std::string ObjectIDToDebugString(const base::UnguessableToken& id);

// Sends the non-fatal error report of an identifier that was restored while
// `registered` (possibly null) already held it.
void OnIdRestoreCollision(const base::UnguessableToken& id, QObject* registered);

} // namespace Orvo
