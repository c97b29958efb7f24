// Copyright Orvo Studio authors.
#ifndef OQK_QT_LIST_MODEL_BASE_H_
#define OQK_QT_LIST_MODEL_BASE_H_

#include <QtCore/QAbstractListModel>
#include <QtCore/QModelIndex>
#include <QtCore/QString>
#include <QtQml/QJSValue>
#include <QtQml/QQmlEngine>

#include "oqk/qt/weak_qptr.h"

namespace oqk {

// The non-template base of the QML-facing list models of QObjects: the QML
// interface (an array-like set of invokables and a `count` property) as
// abstract operations, so that QML can hold any of the models as one type.
// Arguments arrive as QML values; the implementations convert them and
// report bad ones with fixed texts, as QML errors when an engine is set
// (setQmlEngine()) and as error-level log lines otherwise, leaving the model
// unchanged.
//
// The only role is 256, named "qtObject", holding the row's object.
//
// Threading: main thread only.
// Ownership: the engine is not owned; once it is gone errors are logged.
class ListModelBase : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  // The parent of every row.
  static constexpr QModelIndex kNoParentIndex{};
  // Qt::UserRole: the row's object.
  static constexpr int kItemRole = Qt::UserRole;

  explicit ListModelBase(QObject* parent = nullptr);
  ~ListModelBase() override;

  void setQmlEngine(QQmlEngine* engine);
  QQmlEngine* engine() const;

  Q_INVOKABLE virtual int count() const = 0;
  Q_INVOKABLE int size() const;
  Q_INVOKABLE int length() const;
  Q_INVOKABLE bool empty() const;

  // The item at `index`, or null after reporting an index out of range.
  Q_INVOKABLE virtual QObject* get(const QJSValue& index) = 0;
  virtual const QObject* get(const QJSValue& index) const = 0;
  // The row of `object`; -1 when it is not in the list.
  Q_INVOKABLE virtual int indexOf(const QJSValue& object) const = 0;
  Q_INVOKABLE virtual bool contains(const QJSValue& object) const = 0;
  // The role under which `name` stands in the model's own role-name table;
  // -1 when it is not there.
  Q_INVOKABLE virtual int roleForName(const QString& name) const = 0;
  // The model takes ownership of the item and becomes its QObject parent.
  Q_INVOKABLE virtual void prepend(const QJSValue& item) = 0;
  Q_INVOKABLE virtual void append(const QJSValue& item) = 0;
  // `index` may be count(): the end of the list.
  Q_INVOKABLE virtual void insert(const QJSValue& index, const QJSValue& item) = 0;
  // Deletes every item at once.
  Q_INVOKABLE virtual void clear() = 0;
  // `to` is the item's row after the move.
  Q_INVOKABLE virtual void move(const QJSValue& from, const QJSValue& to) = 0;
  Q_INVOKABLE virtual void moveDown(const QJSValue& index) = 0;
  Q_INVOKABLE virtual void moveUp(const QJSValue& index) = 0;
  // Deletes the item at `index` on a later turn of the event loop.
  Q_INVOKABLE virtual void remove(const QJSValue& index) = 0;

  // Backing of a QML list property over the items.
  virtual int defaultChildrenCount() const = 0;
  virtual void clearDefaultChildren() = 0;
  virtual void removeLastChild() = 0;

 signals:
  void countChanged();
  // Emitted for every insertion, while the row is being inserted.
  void cppItemWasInsertedAt(int index, QObject* item);

 private:
  weak_qptr<QQmlEngine> engine_;
};

}  // namespace oqk

#endif  // OQK_QT_LIST_MODEL_BASE_H_
