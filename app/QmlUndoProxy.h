// Copyright Orvo Studio authors.
#pragma once

// A stand-in for a model object (a layer, an effect) that QML property
// editors edit instead of the object itself, so that their plain property
// assignments become undoable without an undo command per property.
//
// The proxy presents exactly the meta-object of the object it wraps: QML
// sees it as an object of that type (casts succeed, bindings work) and every
// property read, write, reset and method call made through it runs on the
// wrapped object, under the same names and indices. Each effective write is
// recorded as a property-change command on the session's undo system:
// - a write that the object rejects or that leaves the value unchanged
//   (compared fuzzily for floating-point values, points and rectangles)
//   records nothing, and neither do writes of "width" and "height";
// - successive writes to the same property of the same object less than
//   500 ms apart merge into one command (scaleX and scaleY count as one), and
//   the merged command carries the latest time forward, so a drag is one
//   undo step however long it lasts;
// - commands name the object by its identifier, never by pointer: undoing
//   after the object is gone reports a corrupted undo stack, redoing does
//   nothing.
// Of the wrapped object's signals the proxy emits only the notify signals of
// its properties, with their arguments, whoever changed the property, so
// bindings on the proxy follow the object. Changes made on the object
// directly are not recorded.
//
// The proxy has no meta-object of its own and is not an object of the
// wrapped class: C++ must never qobject_cast it to that class (the cast
// succeeds and the pointer is wrong), nor invoke its methods or connect to its
// slots by name (Qt may then call the class's generated code on the proxy).
// C++ uses the wrapped object; through the proxy only QML and property access
// by name (property(), setProperty(), QMetaProperty) are valid.
//
// Every wrapped object must be an IdentifiedObject; a write through the proxy
// of another object stops the process.
//
//   // A QML-facing operation of a layer:
//   QObject* SceneObjectSource::getProxyObject() { return QmlUndoProxy::WrapObject(this); }
//
// Threading: main thread only (QML, the wrapped objects, the registry of
// proxies and the undo system live there).
// Ownership: at most one proxy exists per object; it is made by the first
// WrapObject() and deleted when its object is destroyed, never otherwise. It
// has no parent and no QML engine ever deletes it. Callers borrow it and must
// not keep it past the object's life.

#include <QtCore/QObject>

namespace Orvo {

class QmlUndoProxy : public QObject
{
public:
    // The proxy of `object`, made on first request; null, with an error log,
    // for a null object.
    static QObject* WrapObject(QObject* object);

private:
    QmlUndoProxy() = default;
    // Only the end of its object deletes a proxy.
    ~QmlUndoProxy() override = default;
};

} // namespace Orvo
