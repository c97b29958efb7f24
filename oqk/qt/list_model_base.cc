// Copyright Orvo Studio authors.
#include "oqk/qt/list_model_base.h"

namespace oqk {

ListModelBase::ListModelBase(QObject* parent) : QAbstractListModel(parent) {}

ListModelBase::~ListModelBase() = default;

void ListModelBase::setQmlEngine(QQmlEngine* engine) {
  engine_ = engine;
}

QQmlEngine* ListModelBase::engine() const {
  return engine_.get();
}

int ListModelBase::size() const {
  return count();
}

int ListModelBase::length() const {
  return count();
}

bool ListModelBase::empty() const {
  return count() == 0;
}

}  // namespace oqk
