// Copyright Orvo Studio authors.
#ifndef OQK_QT_LIST_MODEL_H_
#define OQK_QT_LIST_MODEL_H_

#include <vector>

#include <QtCore/QString>

#include "base/check.h"
#include "oqk/qt/list_model_cpp.h"
#include "oqk/qt/qml_utils.h"
#include "oqk/qt/scoped_qptr.h"

namespace oqk {

// The list model that owns a list of QObjects of class T and shows them to
// QML under the role "qtObject". While in the list an item is the model's
// QObject child; taking it out (TakeItemAt) clears its parent, marks it as
// natively owned for the QML engine and hands it to the caller. Removing an
// item deletes it on a later turn of the event loop; clear() / DeleteAll()
// delete at once. Its object name is "ListModel[<class of T>]".
//
//   oqk::ListModel<CommandAction> actions;
//   actions.Append(oqk::make_qptr<CommandAction>(...));
//
// Threading: main thread only.
// Ownership: owns its items; destroying the model destroys them.
template <typename T>
class ListModel : public ListModelCpp<T, scoped_qptr<T>, std::vector<scoped_qptr<T>>> {
  using Base = ListModelCpp<T, scoped_qptr<T>, std::vector<scoped_qptr<T>>>;

 public:
  explicit ListModel(QObject* parent = nullptr) : Base(parent) {
    this->setObjectName(QStringLiteral("ListModel[%1]")
                            .arg(QLatin1String(T::staticMetaObject.className())));
  }
  ~ListModel() override = default;

  T* InsertAt(int index, scoped_qptr<T> item) override {
    CHECK(item);
    item->setParent(this);
    return Base::InsertAt(index, std::move(item));
  }

  scoped_qptr<T> TakeItemAt(int index) override {
    scoped_qptr<T> item = Base::TakeItemAt(index);
    item->setParent(nullptr);
    ensureQmlEngineOwned(item.get());
    return item;
  }
};

}  // namespace oqk

#endif  // OQK_QT_LIST_MODEL_H_
