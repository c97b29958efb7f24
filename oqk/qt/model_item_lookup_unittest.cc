// Copyright Orvo Studio authors.
#include "oqk/qt/model_item_lookup.h"

#include <QtGui/QStandardItemModel>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "oqk/qt/test/qt_gtest_printers.h"
namespace oqk {
namespace {

using testing::ElementsAre;

constexpr int kObjectRole = Qt::UserRole;

class Layer : public QObject {
  Q_OBJECT
};

class TextLayer : public Layer {
  Q_OBJECT
};

TEST(ModelItemLookupTest, TryCastModelDataFindsObjectsOfTheClassOnly) {
  TextLayer text;
  Layer layer;
  QObject plain;
  struct Case {
    const char* name;
    QVariant value;
    Layer* expected;
  };
  const Case cases[] = {
      {"a QObject pointer", QVariant::fromValue(static_cast<QObject*>(&text)), &text},
      {"a pointer of the class", QVariant::fromValue(&layer), &layer},
      {"a pointer of a subclass", QVariant::fromValue(&text), &text},
      {"an object of another class", QVariant::fromValue(&plain), nullptr},
      {"a null object", QVariant::fromValue(static_cast<QObject*>(nullptr)), nullptr},
      {"no object at all", QVariant(42), nullptr},
      {"nothing", QVariant(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TryCastModelData<Layer>(c.value), c.expected);
  }
}

TEST(ModelItemLookupTest, ReadsObjectsFromTheRowsOfAModel) {
  Layer first;
  QObject plain;
  TextLayer second;
  QStandardItemModel model;
  for (QObject* object : {static_cast<QObject*>(&first), &plain, static_cast<QObject*>(&second)}) {
    auto* item = new QStandardItem;
    item->setData(QVariant::fromValue(object), kObjectRole);
    model.appendRow(item);
  }
  model.appendRow(new QStandardItem(QStringLiteral("text only")));

  EXPECT_EQ(GetModelIndexOf(&model, &second, kObjectRole), model.index(2, 0));
  EXPECT_EQ(GetModelIndexOf<QObject>(&model, &plain, kObjectRole), model.index(1, 0));
  Layer stranger;
  EXPECT_FALSE(GetModelIndexOf(&model, &stranger, kObjectRole).isValid());
  EXPECT_FALSE(GetModelIndexOf<Layer>(&model, nullptr, kObjectRole).isValid());

  EXPECT_EQ(GetModelItemAs<Layer>(&model, 0, kObjectRole), &first);
  EXPECT_EQ(GetModelItemAs<Layer>(&model, 1, kObjectRole), nullptr);
  EXPECT_EQ(GetModelItemAs<Layer>(&model, 4, kObjectRole), nullptr);
  EXPECT_EQ(GetModelItemAs<Layer>(&model, -1, kObjectRole), nullptr);
  EXPECT_THAT(GetModelItemsAs<Layer>(&model, kObjectRole), ElementsAre(&first, &second));
}

}  // namespace
}  // namespace oqk

#include "model_item_lookup_unittest.moc"
