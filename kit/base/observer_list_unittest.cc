// Copyright Orvo Studio authors.
#include "base/observer_list.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/base64.h"
#include "base/no_destructor.h"

namespace base {
namespace {

class Recorder : public CheckedObserver {
 public:
  explicit Recorder(std::vector<std::string>* log, std::string name)
      : log_(log), name_(std::move(name)) {}
  void OnEvent() {
    log_->push_back(name_);
    if (on_event) on_event();
  }
  std::function<void()> on_event;

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

void Notify(ObserverList<Recorder>& list) {
  for (Recorder& r : list) r.OnEvent();
}

TEST(ObserverListTest, ChangesDuringIterationFollowTheRules) {
  std::vector<std::string> log;
  ObserverList<Recorder> list;
  Recorder a(&log, "a"), b(&log, "b"), c(&log, "c"), added(&log, "added");
  list.AddObserver(&a);
  list.AddObserver(&b);
  list.AddObserver(&c);
  // a removes b (not yet visited) and adds `added` (not visited this time).
  a.on_event = [&] {
    list.RemoveObserver(&b);
    list.AddObserver(&added);
  };
  Notify(list);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));

  a.on_event = nullptr;
  log.clear();
  Notify(list);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "added"}));
  EXPECT_FALSE(list.HasObserver(&b));
  list.Clear();
  EXPECT_TRUE(list.empty());
}

TEST(ObserverListTest, RemovingItselfAndNestedIterationWork) {
  std::vector<std::string> log;
  ObserverList<Recorder> list;
  Recorder a(&log, "a"), b(&log, "b");
  list.AddObserver(&a);
  list.AddObserver(&b);
  bool nested = false;
  a.on_event = [&] {
    list.RemoveObserver(&a);
    if (!nested) {
      nested = true;
      Notify(list);  // Sees only b.
    }
  };
  Notify(list);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
  EXPECT_FALSE(list.HasObserver(&a));
}

TEST(ObserverListDeathTest, DestroyedCheckedObserverIsCaughtNotCalled) {
  std::vector<std::string> log;
  ObserverList<Recorder> list;
  auto gone = std::make_unique<Recorder>(&log, "gone");
  list.AddObserver(gone.get());
  gone.reset();
  EXPECT_DEATH(Notify(list), "destroyed while still in an ObserverList");
}

TEST(ObserverListDeathTest, CheckEmptyListMustBeEmptyWhenDestroyed) {
  std::vector<std::string> log;
  Recorder a(&log, "a");
  using MustBeEmpty = ObserverList<Recorder, /*check_empty=*/true>;
  EXPECT_DEATH(
      {
        MustBeEmpty list;
        list.AddObserver(&a);
      },
      "destroyed with observers");
}

TEST(NoDestructorTest, HoldsAValueThatIsNeverDestroyed) {
  static NoDestructor<std::string> name("Orvo");
  EXPECT_EQ(*name, "Orvo");
  name->append("!");
  EXPECT_EQ(name->size(), 5u);
}

TEST(Base64Test, RoundTripsAndRejectsNonCanonicalInput) {
  struct Case {
    std::string_view text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},       {"Zg==", true},  {"Zm8=", true}, {"Zm9v", true},
      {"Zg", false},    {"Zh==", false},  // non-zero trailing bits
      {"Zm9v\n", false}, {"Z===", false}, {"Zm9v!A==", false},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(Base64Decode(c.text, &out), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(Base64Encode(out), c.text);
    }
  }
}

}  // namespace
}  // namespace base
