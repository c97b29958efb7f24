// Copyright Orvo Studio authors.
#ifndef OQK_QT_QT_DELETER_H_
#define OQK_QT_QT_DELETER_H_

class QObject;

namespace oqk::internal {

// The deleter of `oqk::scoped_qptr`: it hands the object back to Qt's event
// loop instead of deleting it on the spot, so that queued signals, bindings
// and delegates that still reach the object during the current turn stay
// safe, and so that the object always dies on the thread that owns it.
// - null: nothing.
// - an application object: deleted at once after a warning (it has no event
//   loop left to delete it later; such objects belong in a std::unique_ptr).
// - a window: detached from its parent window, then deleted later.
// - anything else: deleted later.
// Threading: call it on the thread that owns the object.
struct QtDeleter {
  void operator()(QObject* object) const;
};

}  // namespace oqk::internal

#endif  // OQK_QT_QT_DELETER_H_
