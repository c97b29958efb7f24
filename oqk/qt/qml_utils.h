// Copyright Orvo Studio authors.
#ifndef OQK_QT_QML_UTILS_H_
#define OQK_QT_QML_UTILS_H_

// Small helpers at the border between native objects and the QML engine.
// Threading: GUI thread only, like the engine.

class QObject;
class QQmlEngine;
class QString;

namespace oqk {

// Marks `object` as owned by native code, so that no QML engine's garbage
// collector ever deletes it, also after it was handed to QML as a return
// value. Null is ignored.
void ensureQmlEngineOwned(QObject* object);

// Reports a failure of an invokable method to its QML caller: with an engine
// the message becomes a JavaScript error thrown in the calling code; without
// one (the object was never exposed to an engine) it is logged as a warning.
void ThrowQmlErrorWithMessage(const QString& message, QQmlEngine* engine);

// Runs the pending polish of every Qt Quick window at once. Views drop the
// delegates of removed rows while polishing; a model calls this before it
// deletes a removed item so that no delegate is left bound to a dead object.
void cleanup_listview_delegates();

}  // namespace oqk

#endif  // OQK_QT_QML_UTILS_H_
