// Copyright Orvo Studio authors.
#ifndef OQK_QT_MODEL_ITEM_LOOKUP_H_
#define OQK_QT_MODEL_ITEM_LOOKUP_H_

// Finding QObjects among the rows of any item model. The models of this
// project hand out their row objects at one role (256, "qtObject" or
// "object"); these helpers read them back without knowing which model, or how
// many proxies, stand in between. Main thread, like the models they read.

#include <QtCore/QAbstractItemModel>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QModelIndex>
#include <QtCore/QObject>
#include <QtCore/QVariant>

namespace oqk {

// The object a model row holds, as a T, or null. A variant that holds a
// QObject pointer (of any QObject class) is used directly; anything else goes
// through Qt's meta-type conversion to QObject*.
template <typename T>
T* TryCastModelData(const QVariant& value) {
  QObject* object = nullptr;
  if (value.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
    object = *static_cast<QObject* const*>(value.constData());
  } else {
    QVariant converted = value;
    if (converted.convert(QMetaType::fromType<QObject*>()))
      object = converted.value<QObject*>();
  }
  return qobject_cast<T*>(object);
}

// The index (row, column 0) of the first top-level row of `model` whose
// object at `role` is `object`; the invalid index when none is. The row count
// is read again after every row, so a model that changes while being read
// cannot make this read past its end.
template <typename T>
QModelIndex GetModelIndexOf(const QAbstractItemModel* model, const T* object, int role) {
  if (!model || !object)
    return QModelIndex();
  for (int row = 0; row < model->rowCount(); ++row) {
    const QModelIndex index = model->index(row, 0);
    if (TryCastModelData<T>(model->data(index, role)) == object)
      return index;
  }
  return QModelIndex();
}

// The object at `role` of top-level row `row` of `model` as a T; null for a
// row out of range or an object of another class.
template <typename T>
T* GetModelItemAs(const QAbstractItemModel* model, int row, int role) {
  if (!model || row < 0 || row >= model->rowCount())
    return nullptr;
  return TryCastModelData<T>(model->data(model->index(row, 0), role));
}

// The objects at `role` of all top-level rows of `model`, in row order,
// leaving out rows that do not hold a T.
template <typename T>
QList<T*> GetModelItemsAs(const QAbstractItemModel* model, int role) {
  QList<T*> items;
  if (!model)
    return items;
  for (int row = 0; row < model->rowCount(); ++row) {
    if (T* item = TryCastModelData<T>(model->data(model->index(row, 0), role)))
      items.append(item);
  }
  return items;
}

}  // namespace oqk

#endif  // OQK_QT_MODEL_ITEM_LOOKUP_H_
