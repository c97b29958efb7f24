// Copyright Orvo Studio authors.
#include "oqk/qt/property.h"

#include <gtest/gtest.h>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtTest/QSignalSpy>

#include "oqk/qt/property_notifier.h"
#include "oqk/qt/signal_notifier.h"

namespace oqk {
namespace {

class Switcher : public QObject {
  Q_OBJECT

 public:
  Switcher() {
    notifiers_.push_back(SignalNotifier<&Switcher::shownChanged>(this, shown_));
    notifiers_.push_back(SignalNotifier<&Switcher::countChanged>(this, count_));
  }

  Property<bool> shown_{false};
  Property<int> count_{0};

 signals:
  void shownChanged();
  void countChanged(int count);

 private:
  PropertyNotifiers notifiers_;
};

TEST(PropertyTest, SettingTheCurrentValueNotifiesNobodyButEndsABinding) {
  Property<int> source{5};
  Property<int> target;
  target.setBinding([&] { return source.value(); });
  int notifications = 0;
  PropertyNotifier notifier(target, [&] { ++notifications; });
  ASSERT_TRUE(target.hasBinding());
  ASSERT_EQ(target.value(), 5);

  target.setValue(5);

  EXPECT_EQ(notifications, 0);
  EXPECT_FALSE(target.hasBinding());
  source.setValue(7);
  EXPECT_EQ(target.value(), 5) << "the binding should have been dropped";
  EXPECT_EQ(notifications, 0);
}

TEST(PropertyTest, ChangesReachBindingsAndNotifiers) {
  Property<int> source{1};
  Property<int> doubled;
  doubled.setBinding([&] { return 2 * source.value(); });
  int notifications = 0;
  PropertyNotifier notifier(doubled, [&] { ++notifications; });

  source.setValue(3);

  EXPECT_EQ(doubled.value(), 6);
  EXPECT_EQ(notifications, 1);
}

TEST(PropertyTest, ListsCompareElementByElement) {
  Property<QList<int>> list{QList<int>{1, 2}};
  int notifications = 0;
  PropertyNotifier notifier(list, [&] { ++notifications; });

  list.setValue(QList<int>{1, 2});
  EXPECT_EQ(notifications, 0);
  list.setValue(QList<int>{1, 3});
  EXPECT_EQ(notifications, 1);
}

TEST(PropertyTest, MovedNotifierStaysAttachedAndDestroyedOneDetaches) {
  Property<int> value{0};
  int notifications = 0;
  PropertyNotifiers notifiers;
  notifiers.push_back(PropertyNotifier(value, [&] { ++notifications; }));
  notifiers.push_back(PropertyNotifier(value, [&] { ++notifications; }));
  notifiers.push_back(PropertyNotifier(value, [&] { ++notifications; }));  // Spills to the heap.

  value.setValue(1);
  EXPECT_EQ(notifications, 3);

  notifiers.clear();
  value.setValue(2);
  EXPECT_EQ(notifications, 3);
}

TEST(PropertyTest, SignalNotifierEmitsTheObjectsChangeSignal) {
  Switcher switcher;
  QSignalSpy shown_spy(&switcher, &Switcher::shownChanged);
  QSignalSpy count_spy(&switcher, &Switcher::countChanged);

  switcher.shown_.setValue(true);
  switcher.shown_.setValue(true);
  switcher.count_.setValue(4);

  EXPECT_EQ(shown_spy.count(), 1);
  ASSERT_EQ(count_spy.count(), 1);
  EXPECT_EQ(count_spy.front().front().toInt(), 4);
}

TEST(PropertyTest, ReadOnlyBindableOffersNoSetterOrBindingReplacement) {
  Property<int, /*kReadOnly=*/true> read_only{3};
  Property<int> writable{3};

  QBindable<int> read_only_bindable = read_only.bindable();
  QBindable<int> writable_bindable = writable.bindable();

  EXPECT_TRUE(read_only_bindable.isReadOnly());
  EXPECT_EQ(read_only_bindable.value(), 3);
  QUntypedBindable untyped = read_only_bindable;
  EXPECT_FALSE(untyped.setBinding(Qt::makePropertyBinding([] { return 9; })));
  EXPECT_EQ(read_only.value(), 3);
  EXPECT_FALSE(writable_bindable.isReadOnly());
  writable_bindable.setValue(8);
  EXPECT_EQ(writable.value(), 8);
}

}  // namespace
}  // namespace oqk

#include "property_unittest.moc"
