// Copyright Orvo Studio authors.
#ifndef OQK_QT_LIST_MODEL_CPP_H_
#define OQK_QT_LIST_MODEL_CPP_H_

#include <iterator>
#include <utility>

#include <QtCore/QByteArray>
#include <QtCore/QDebug>
#include <QtCore/QHash>
#include <QtCore/QVariant>
#include <QtQml/QJSEngine>

#include "base/check.h"
#include "base/types/expected.h"
#include "oqk/qt/list_model_base.h"
#include "oqk/qt/list_model_internal.h"
#include "oqk/qt/move_subrange.h"
#include "oqk/qt/qml_utils.h"
#include "oqk/qt/scoped_qptr.h"

namespace oqk {

// ListModelBase over a container of owning pointers to items of class T, in
// row order: the QML interface with its argument checks, and the native
// operations the owning code uses (GetItemAt, InsertAt, TakeItemAt, ...).
// Every insertion and removal is announced with the item-model signals and,
// when the number of items changed, countChanged().
//
// QML arguments that name no row, hold no object, or hold an object of
// another class (or one that already has a QObject parent, which would be
// owned twice) are reported and change nothing. Native callers are our own
// code: an index out of range there stops the process.
//
// Threading: main thread only.
// Ownership: the container owns the items.
template <typename T, typename Ptr, typename Container>
class ListModelCpp : public ListModelBase {
 public:
  explicit ListModelCpp(QObject* parent = nullptr) : ListModelBase(parent) {}
  ~ListModelCpp() override = default;

  // ListModelBase, the QML interface:
  int count() const override { return static_cast<int>(std::size(items_)); }
  QObject* get(const QJSValue& index) override {
    return const_cast<QObject*>(std::as_const(*this).get(index));
  }
  const QObject* get(const QJSValue& index) const override {
    const auto row = internal::JSValueToIndex(index, count());
    if (!row.has_value()) {
      internal::ThrowOrLogError(row.error(), engine());
      return nullptr;
    }
    return GetItemAt(*row);
  }
  int indexOf(const QJSValue& object) const override {
    const T* item = ItemArgument(object);
    if (!item)
      return -1;
    const auto row = FindItemIndex(item);
    if (!row.has_value()) {
      qWarning("%s", qUtf8Printable(row.error()));
      return -1;
    }
    return *row;
  }
  bool contains(const QJSValue& object) const override {
    const T* item = ItemArgument(object);
    return item && FindItemIndex(item).has_value();
  }
  int roleForName(const QString& name) const override {
    const QByteArray wanted = name.toUtf8();
    for (auto it = role_names_.cbegin(); it != role_names_.cend(); ++it) {
      if (it.value() == wanted)
        return it.key();
    }
    return -1;
  }
  void prepend(const QJSValue& item) override { insert(QJSValue(0), item); }
  void append(const QJSValue& item) override { insert(QJSValue(count()), item); }
  void insert(const QJSValue& index, const QJSValue& item) override {
    const auto object = internal::JSValueToQObject(item);
    const auto row = internal::JSValueToIndex(index, count() + 1);
    if (!object.has_value())
      internal::ThrowOrLogError(object.error(), engine());
    if (!row.has_value())
      internal::ThrowOrLogError(row.error(), engine());
    if (!object.has_value() || !row.has_value())
      return;
    T* typed = qobject_cast<T*>(*object);
    if (!typed) {
      internal::ThrowOrLogError(WrongClassText(*object), engine());
      return;
    }
    // Adopting a parented object would make two owners (and stop the
    // process); an item of this very list is parented to it.
    if (typed->parent()) {
      internal::ThrowOrLogError(
          QStringLiteral("Expected to receive an object without a parent, but got one owned by: ") +
              DebugText(typed->parent()),
          engine());
      return;
    }
    // The list owns it from now on: the engine's garbage collector must no
    // longer delete it (it would, once no script refers to it).
    QJSEngine::setObjectOwnership(typed, QJSEngine::CppOwnership);
    InsertAt(*row, Ptr(wrap_qptr(typed)));
  }
  void clear() override { DeleteAll(); }
  void move(const QJSValue& from, const QJSValue& to) override {
    const auto from_row = internal::JSValueToIndex(from, count());
    if (!from_row.has_value()) {
      internal::ThrowOrLogError(from_row.error(), engine());
      return;
    }
    const auto to_row = internal::JSValueToIndex(to, count());
    if (!to_row.has_value()) {
      internal::ThrowOrLogError(to_row.error(), engine());
      return;
    }
    MoveItem(*from_row, *to_row);
  }
  void moveDown(const QJSValue& index) override {
    const auto row = internal::JSValueToIndex(index, count());
    if (!row.has_value()) {
      internal::ThrowOrLogError(row.error(), engine());
      return;
    }
    // The last item reports the range error of the row after it.
    move(QJSValue(*row), QJSValue(*row + 1));
  }
  void moveUp(const QJSValue& index) override {
    const auto row = internal::JSValueToIndex(index, count());
    if (!row.has_value()) {
      internal::ThrowOrLogError(row.error(), engine());
      return;
    }
    if (*row == 0) {
      internal::ThrowOrLogError(
          QStringLiteral("Unable to move the first item in the list up (was given item at "
                         "index %1, tried to move to index %2")
              .arg(0)
              .arg(-1),
          engine());
      return;
    }
    move(QJSValue(*row), QJSValue(*row - 1));
  }
  void remove(const QJSValue& index) override {
    const auto row = internal::JSValueToIndex(index, count());
    if (!row.has_value()) {
      internal::ThrowOrLogError(row.error(), engine());
      return;
    }
    DeleteAt(*row);
  }
  int defaultChildrenCount() const override { return count(); }
  void clearDefaultChildren() override { DeleteAll(); }
  void removeLastChild() override {
    internal::ThrowOrLogError(
        QStringLiteral("ListModel does not support removing its last child through a list "
                       "property; use remove(index)."),
        engine());
  }

  // The native interface.
  virtual const T* GetItemAt(int index) const {
    CHECK(index >= 0 && index < count());
    return std::data(items_)[index].get();
  }
  virtual T* GetItemAt(int index) {
    return const_cast<T*>(std::as_const(*this).GetItemAt(index));
  }
  // Takes ownership of `item` and shows it at row `index` (0 to count()).
  virtual T* InsertAt(int index, Ptr item) {
    CHECK(item);
    CHECK(index >= 0 && index <= count());
    T* const raw = item.get();
    beginInsertRows(kNoParentIndex, index, index);
    items_.insert(std::begin(items_) + index, std::move(item));
    emit cppItemWasInsertedAt(index, raw);
    endInsertRows();
    AnnounceCount();
    return raw;
  }
  // Deletes `item`, which must be in the list, on a later turn of the loop.
  virtual void Remove(T* item) {
    const auto row = FindItemIndex(item);
    CHECK(row.has_value()) << "Item was not found in model";
    DeleteAt(*row);
  }
  // Removes the row and deletes its item on a later turn of the event loop,
  // after views let go of delegates bound to it.
  virtual void DeleteAt(int index) { internal::destroyItem(TakeItemAt(index).release()); }
  // Removes all rows in one step and deletes the items at once.
  virtual void DeleteAll() {
    if (std::empty(items_))
      return;
    beginRemoveRows(kNoParentIndex, 0, count() - 1);
    Container taken;
    std::swap(taken, items_);
    endRemoveRows();
    cleanup_listview_delegates();
    AnnounceCount();
    for (Ptr& owned : taken) {
      T* const item = owned.release();
      item->setParent(nullptr);
      delete item;
    }
  }
  virtual base::expected<int, QString> FindItemIndex(const T* item) const {
    for (int row = 0; row < count(); ++row) {
      if (std::data(items_)[row].get() == item)
        return row;
    }
    return base::unexpected(
        QStringLiteral("The item we're looking for in the list was not found."));
  }
  // Removes the row and hands its item to the caller.
  virtual Ptr TakeItemAt(int index) {
    CHECK(index >= 0 && index < count());
    beginRemoveRows(kNoParentIndex, index, index);
    Ptr item = std::move(std::data(items_)[index]);
    items_.erase(std::begin(items_) + index);
    endRemoveRows();
    AnnounceCount();
    return item;
  }
  virtual T* Append(Ptr item) { return InsertAt(count(), std::move(item)); }
  virtual T* Prepend(Ptr item) { return InsertAt(0, std::move(item)); }
  // Moves the item at `from` so that it stands at row `to`.
  virtual void MoveItem(int from, int to) {
    if (from == to)
      return;
    // Qt's destination is the row before which the item lands.
    const int destination = from < to ? to + 1 : to;
    const bool moving = beginMoveRows(kNoParentIndex, from, from, kNoParentIndex, destination);
    CHECK(moving);
    moveSubrange(items_, from, from, destination);
    endMoveRows();
  }
  // `object` must be null or a T.
  bool Contains(QObject* object) const {
    if (!object)
      return false;
    T* const item = qobject_cast<T*>(object);
    CHECK(item);
    return FindItemIndex(item).has_value();
  }

  // QAbstractItemModel:
  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : count();
  }
  // Other roles and rows out of range read as nothing: views and model
  // checkers ask for the standard roles of every row.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
    if (role != kItemRole || !index.isValid() || index.row() >= count())
      return QVariant();
    return QVariant::fromValue(
        static_cast<QObject*>(const_cast<T*>(std::data(items_)[index.row()].get())));
  }
  QHash<int, QByteArray> roleNames() const override {
    return {{kItemRole, QByteArrayLiteral("qtObject")}};
  }

 protected:
  // Emits countChanged() when the number of items differs from the one last
  // announced.
  void AnnounceCount() {
    if (count() == announced_count_)
      return;
    announced_count_ = count();
    emit countChanged();
  }

  const Container& items() const { return items_; }

 private:
  // The T a QML argument holds, or null after reporting why it holds none.
  const T* ItemArgument(const QJSValue& value) const {
    const auto object = internal::JSValueToQObject(value);
    if (!object.has_value()) {
      internal::ThrowOrLogError(object.error(), engine());
      return nullptr;
    }
    const T* item = qobject_cast<const T*>(*object);
    if (!item)
      internal::ThrowOrLogError(WrongClassText(*object), engine());
    return item;
  }
  static QString WrongClassText(const QObject* object) {
    return QStringLiteral("Expected to receive a %1*, but got: %2")
        .arg(QLatin1String(T::staticMetaObject.className()), DebugText(object));
  }
  static QString DebugText(const QObject* object) {
    QString text;
    QDebug(&text) << object;
    return text;
  }

  int announced_count_ = 0;
  QHash<int, QByteArray> role_names_;
  Container items_;
};

}  // namespace oqk

#endif  // OQK_QT_LIST_MODEL_CPP_H_
