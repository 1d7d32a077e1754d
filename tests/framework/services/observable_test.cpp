/*
 * Checks the subject's list of observers and the text form of a scene. Recorders write their
 * notifications to one shared log, so its contents show both the order of the calls and the object
 * that was passed. A callback run from within a notification lets a test change the list while it
 * is being walked.
 */
#include "framework/services/observable.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "framework/services/scene.h"

namespace LumoraEngine::DesignPatterns {
namespace {

// Observer that logs its name and the object received: an int as its digits, an Observable* as the
// name of its game object, anything else as a question mark. The pointer form of any_cast gives
// null on a mismatch instead of throwing, and it matches only the exact type.
class Recorder : public Observer {
 public:
  Recorder(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
  void OnChanged(const std::any& obj) override {
    std::string what = "?";
    if (const int* n = std::any_cast<int>(&obj)) what = std::to_string(*n);
    if (Observable* const* o = std::any_cast<Observable*>(&obj)) what = (*o)->gameObject().name();
    m_log->push_back(m_name + ":" + what);
    if (onChanged) onChanged();
  }
  std::function<void()> onChanged;

 private:
  std::string m_name;
  std::vector<std::string>* m_log;
};

class ObservableTest : public ::testing::Test {
 protected:
  qe::Engine engine;
  Observable& subject = engine.CreateGameObject("subject").AddComponent<Observable>();
  std::vector<std::string> log;
  Recorder a{"a", &log}, b{"b", &log}, c{"c", &log};
};

TEST_F(ObservableTest, NotifiesInSubscriptionOrderWithTheGivenObjectOrItself) {
  subject.AddObserver(&a);
  subject.AddObserver(&b);
  subject.AddObserver(&a);  // no duplicate check
  subject.NotifyObservers(7);
  EXPECT_EQ(log, (std::vector<std::string>{"a:7", "b:7", "a:7"}));
  log.clear();
  subject.NotifyObservers();
  EXPECT_EQ(log, (std::vector<std::string>{"a:subject", "b:subject", "a:subject"}));
}

TEST_F(ObservableTest, RemoveTakesTheFirstOccurrenceAndHasObserverFollows) {
  subject.AddObserver(&a);
  subject.AddObserver(&b);
  subject.AddObserver(&a);
  subject.RemoveObserver(&a);
  // Of a, b, a only the leading a went, so a is still subscribed through its second entry.
  EXPECT_EQ(subject.Observers(), (std::vector<Observer*>{&b, &a}));
  EXPECT_TRUE(subject.HasObserver(&a));
  subject.RemoveObserver(&c);  // absent: nothing happens
  subject.RemoveAllObservers();
  EXPECT_FALSE(subject.HasObserver(&a));
  EXPECT_FALSE(subject.HasObserver(&b));
}

TEST_F(ObservableTest, ObserverRemovedDuringNotificationShortensThePass) {
  subject.AddObserver(&a);
  subject.AddObserver(&b);
  subject.AddObserver(&c);
  a.onChanged = [&] { subject.RemoveObserver(&c); };
  // a logs before it removes c, and the pass goes by the current list rather than a copy taken at
  // the start: b still gets its turn, c does not.
  subject.NotifyObservers(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1"}));
}

TEST_F(ObservableTest, ACopyStartsWithoutObservers) {
  subject.AddObserver(&a);
  qe::GameObject& copy = engine.Instantiate(subject.gameObject());
  EXPECT_TRUE(copy.GetComponent<Observable>()->Observers().empty());
}

TEST(Scene, NameIsItsTextForm) {
  // Only the second string shows up in the results; the first plays no part in the text form.
  const Scene s{"Scenes/Main.scene", "Main"};
  EXPECT_EQ(s.SceneName(), "Main");
  const std::string text = s;
  EXPECT_EQ(text, "Main");
  EXPECT_EQ(s.ToString(), "Main");
}

}  // namespace
}  // namespace LumoraEngine::DesignPatterns
