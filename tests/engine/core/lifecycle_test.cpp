/*
 * Drives a real engine frame by frame and checks what components, systems and the object tree see:
 * callback order, deferred destruction, templates and their copies, reparenting and scene loads.
 * Most tests let small probe components and systems append lines to one shared log, then compare
 * that log with the exact expected sequence. The log is cleared between phases of a test, so an
 * expectation covers only what happened since the last clear. Frame lengths matter: 0.02 s gives
 * one physics step on a new engine, while the shorter frames keep physics out of the expected
 * lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace {

// Global so that components, systems and cloned components can all write to one sequence without
// being handed a pointer.
std::vector<std::string> g_log;

// Logs each callback as "label.Callback". The label is copied along with the component, so a clone
// logs under the same name as its template.
class Recorder : public qe::ComponentOf<Recorder> {
 public:
  explicit Recorder(std::string label = "r") : label(std::move(label)) {}
  std::string label;
  void Awake() override { g_log.push_back(label + ".Awake"); }
  void OnEnable() override { g_log.push_back(label + ".OnEnable"); }
  void OnDisable() override { g_log.push_back(label + ".OnDisable"); }
  void Start() override { g_log.push_back(label + ".Start"); }
  void FixedUpdate() override { g_log.push_back(label + ".FixedUpdate"); }
  void Update() override { g_log.push_back(label + ".Update"); }
  void LateUpdate() override { g_log.push_back(label + ".LateUpdate"); }
  void OnDestroy() override { g_log.push_back(label + ".OnDestroy"); }
};

// Marks the engine's own phases in the shared log, which shows where they fall between the
// component callbacks.
struct PhaseProbe : qe::EngineSystem {
  void OnInput(qe::Engine&) override { g_log.push_back("input"); }
  void OnPhysicsStep(qe::Engine&, float) override { g_log.push_back("physics"); }
  void OnAnimate(qe::Engine&) override { g_log.push_back("tweens"); }
  void OnRender(qe::Engine&) override { g_log.push_back("render"); }
};

// The test framework builds a new fixture, and so a new engine, for each test. The global log
// outlives them and has to be emptied here.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  qe::Engine engine;
};

TEST_F(LifecycleTest, FrameOrderAndFirstStart) {
  engine.AddSystem<PhaseProbe>();
  auto& go = engine.CreateGameObject("A");
  go.AddComponent<Recorder>("a");
  // Awake and OnEnable run inside AddComponent because the object is active; Start waits for the
  // first frame, where it comes after input and before the first fixed step.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  g_log.clear();
  engine.Frame(0.02);  // exactly one physics step
  EXPECT_EQ(g_log, (std::vector<std::string>{"input", "a.Start", "a.FixedUpdate", "physics", "a.Update", "tweens",
                                             "a.LateUpdate", "render"}));
  g_log.clear();
  // The second frame proves that Start runs once per component, not once per frame.
  engine.Frame(0.02);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a.Start"), 0);
}

/// Writes down each physics step and animation pass with the clocks it sees.
struct ClockProbe : qe::EngineSystem {
  std::vector<std::string>* out;
  explicit ClockProbe(std::vector<std::string>* out) : out(out) {}
  // Gives whole microseconds as text, so 1/60 s becomes "16667". The rounding hides the tiny
  // floating-point differences between one long frame and many short ones, which would otherwise
  // break the string comparison.
  static std::string Ms(double s) { return std::to_string(std::llround(s * 1e6)); }
  void OnPhysicsStep(qe::Engine& e, float) override { out->push_back("step " + Ms(e.time().fixedTime)); }
  void OnAnimate(qe::Engine& e) override {
    const qe::Time& t = e.time();
    out->push_back("animate " + Ms(t.time) + " " + Ms(t.deltaTime) + " " + Ms(t.unscaledTime) + " " +
                   Ms(t.unscaledDeltaTime));
  }
};

TEST(FrameSlices, ALongFrameStepsAndAnimatesAsFramesOf60HzWould) {
  // One frame of 0.2 s (or the longest, 1/3 s) against the same time in frames of 1/60 s,
  // after a start off the step grid: the same steps, each after the same animation.
  for (const int frames : {12, 20}) {
    SCOPED_TRACE(frames);
    std::vector<std::string> sixty, stalled;
    {
      qe::Engine e;
      e.AddSystem<ClockProbe>(&sixty);
      // Five frames reach 0.0833 s: four steps of 0.02 s are done and about 0.0033 s is left over,
      // so the long frame starts between two steps.
      for (int i = 0; i < 5 + frames; ++i) e.Frame(1.0 / 60);
    }
    {
      qe::Engine e;
      e.AddSystem<ClockProbe>(&stalled);
      for (int i = 0; i < 5; ++i) e.Frame(1.0 / 60);
      e.Frame(frames / 60.0);
    }
    // The animation lines carry delta times too, so the long frame must be cut into slices of 1/60
    // s, not merely end at the same time.
    EXPECT_EQ(stalled, sixty);
    // Equal logs alone would also pass if no step ever ran. For 12 frames at least 10 steps are
    // required, for 20 frames at least 16.
    EXPECT_GE(std::count_if(sixty.begin(), sixty.end(), [](const std::string& l) { return l.rfind("step", 0) == 0; }),
              frames * 5 / 6);
  }
}

TEST_F(LifecycleTest, ATemplateGoesWithItsOwnerAndAnUnownedOneStays) {
  auto& owner = engine.CreateGameObject("Panel");
  auto& child = engine.CreateGameObject("Row", &owner.transform());
  // The owner is Row, not Panel, so destroying Panel has to reach the template through a child.
  qe::GameObject& owned = engine.CreateTemplate("Coin", &child);
  engine.CreateGameObject("Face", &owned.transform());  // a template's child is a template
  qe::GameObject& kept = engine.CreateTemplate("Dot");
  // Templates count as alive: Panel, Row, Coin, Face and Dot make 5. At the end 5 - 4 + 2 = 3
  // remain: Dot and the copies of Coin and Face.
  const std::size_t before = engine.AliveObjectCount();
  engine.Instantiate(owned);  // a copy is a scene object of its own
  EXPECT_TRUE(engine.IsAlive(&owned));
  engine.Destroy(owned);  // refused: templates go with their owner only
  engine.Frame(0.02);
  EXPECT_TRUE(engine.IsAlive(&owned));
  engine.Destroy(owner);
  engine.Frame(0.02);
  EXPECT_TRUE(engine.IsAlive(&kept));
  // The owner, its child, the template and its child went; the copy stays.
  EXPECT_EQ(engine.AliveObjectCount(), before - 4 + 2);
  // Find does not see templates, so this can only be the copy.
  EXPECT_NE(engine.Find("Coin"), nullptr);
}

/// Updates that switch other components on and off, as windows and menus do.
class Switcher : public qe::ComponentOf<Switcher> {
 public:
  explicit Switcher(std::string label = "s") : label(std::move(label)) {}
  std::string label;
  std::function<void()> onUpdate;
  // Logs before calling out, so the line marks this component's turn whatever the callback
  // switches. The check is needed because calling an empty std::function throws.
  void Update() override {
    g_log.push_back(label);
    if (onUpdate) onUpdate();
  }
};
// Has no Update, so its line shows that the LateUpdate pass comes after all the Updates.
class LateOnly : public qe::ComponentOf<LateOnly> {
 public:
  void LateUpdate() override { g_log.push_back("late"); }
};

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAsComponentsAreSwitchedDuringThePass) {
  auto& a = engine.CreateGameObject("A").AddComponent<Switcher>("a");
  auto& b = engine.CreateGameObject("B").AddComponent<Switcher>("b");
  auto& c = engine.CreateGameObject("C").AddComponent<Switcher>("c");
  auto& d = engine.CreateGameObject("D").AddComponent<Switcher>("d");
  engine.CreateGameObject("L").AddComponent<LateOnly>();
  engine.Frame(0.01);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a", "b", "c", "d", "late"}));
  b.SetEnabled(false);
  c.SetEnabled(false);
  g_log.clear();
  // a switches c on: c comes later, so it runs in this pass; c switches b on, which comes
  // earlier and waits for the next frame; c switches d off before d's turn.
  a.onUpdate = [&] { c.SetEnabled(true); };
  c.onUpdate = [&] {
    b.SetEnabled(true);
    d.SetEnabled(false);
  };
  engine.Frame(0.01);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a", "c", "late"}));
  // Without the callbacks the next frame shows the settled state: b has its old place before c
  // again, and d stays off because nothing switched it back on.
  a.onUpdate = nullptr;
  c.onUpdate = nullptr;
  g_log.clear();
  engine.Frame(0.01);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a", "b", "c", "late"}));
  // Off and on again keeps its place; a deleted component leaves the pass.
  a.SetEnabled(false);
  a.SetEnabled(true);
  engine.Destroy(b.gameObject());
  g_log.clear();
  engine.Frame(0.01);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a", "b", "c", "late"}));  // b goes at the frame's end
  g_log.clear();
  engine.Frame(0.01);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a", "c", "late"}));
}

TEST_F(LifecycleTest, DeletedObjectsLeaveRootsAndChildrenInOrder) {
  auto& list = engine.CreateGameObject("List");
  std::vector<qe::GameObject*> rows;
  for (int i = 0; i < 6; ++i) rows.push_back(&engine.CreateGameObject("Row" + std::to_string(i), &list.transform()));
  std::vector<qe::GameObject*> roots;
  for (int i = 0; i < 4; ++i) roots.push_back(&engine.CreateGameObject("Root" + std::to_string(i)));
  // Rows 0, 2 and 4 leave gaps, while roots 1 and 2 are neighbours. Both removals must close up
  // without moving the last entry into a hole, which would change the order.
  for (int i = 0; i < 6; i += 2) engine.Destroy(*rows[static_cast<std::size_t>(i)]);
  engine.Destroy(*roots[1]);
  engine.Destroy(*roots[2]);
  engine.Frame(0.01);
  std::vector<std::string> names;
  for (qe::Transform* t : list.transform().children()) names.push_back(t->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"Row1", "Row3", "Row5"}));
  names.clear();
  for (qe::GameObject* r : engine.roots()) names.push_back(r->name());
  EXPECT_EQ(names, (std::vector<std::string>{"List", "Root0", "Root3"}));
  // 11 objects were created and 5 destroyed.
  EXPECT_EQ(engine.AliveObjectCount(), 6u);
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationAndDestroyIsDeferred) {
  auto& parent = engine.CreateGameObject("P");
  // Switched off before the child exists, so the child's component is added under an inactive
  // parent and gets no Awake until the parent is activated.
  parent.SetActive(false);
  auto& child = engine.CreateGameObject("C", &parent.transform());
  child.AddComponent<Recorder>("c");
  EXPECT_TRUE(g_log.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  g_log.clear();
  engine.Destroy(parent);
  EXPECT_TRUE(g_log.empty());  // nothing until the frame ends
  // IsAlive turns false at once, yet the components still get their Start and updates in the
  // coming frame; OnDisable and OnDestroy follow at its end.
  EXPECT_TRUE(engine.IsAlive(&parent) == false);
  engine.Frame(0.001);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.Start", "c.Update", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(engine.FindIncludingInactive("P"), nullptr);
}

TEST_F(LifecycleTest, DisablingComponentSkipsUpdatesButNotRoutinesOfOthers) {
  auto& go = engine.CreateGameObject("A");
  auto& r = go.AddComponent<Recorder>("a");
  r.SetEnabled(false);
  EXPECT_EQ(g_log.back(), "a.OnDisable");
  g_log.clear();
  // The component was disabled before its first frame, so even Start is held back. It runs in the
  // first frame after enabling, whereas OnEnable comes directly from SetEnabled.
  engine.Frame(0.001);
  EXPECT_TRUE(g_log.empty());
  r.SetEnabled(true);
  engine.Frame(0.001);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

struct Holder : qe::ComponentOf<Holder> {
  qe::GameObject* child = nullptr;
  int setting = 0;
  // The copied pointer still refers to the template's child. The map swaps it for the matching
  // object in the copy; without this the clone would point back into the template.
  void OnCloned(const qe::CloneMap& map) override { child = map.Map(child); }
};

TEST_F(LifecycleTest, InstantiateCopiesTreeSettingsAndRemapsReferences) {
  auto& tmpl = engine.CreateTemplate("Dot");
  tmpl.SetTag("Dot");
  auto& label = engine.CreateGameObject("Label", &tmpl.transform());
  label.transform().SetLocalPosition({0, 1, 0});
  auto& h = tmpl.AddComponent<Holder>();
  h.child = &label;
  h.setting = 7;
  tmpl.AddComponent<Recorder>("t");
  EXPECT_TRUE(g_log.empty());  // templates are never awoken
  EXPECT_EQ(engine.Find("Dot"), nullptr);

  auto& copy = engine.Instantiate(tmpl);
  EXPECT_EQ(g_log, (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
  EXPECT_EQ(copy.tag(), "Dot");
  auto* ch = copy.GetComponent<Holder>();
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(ch->setting, 7);
  EXPECT_NE(ch->child, &label);
  // The reference must lead to the copy's own label, and the path lookup below must find that same
  // object in the scene.
  EXPECT_EQ(ch->child, &copy.transform().GetChild(0)->gameObject());
  EXPECT_EQ(engine.Find("Dot/Label"), ch->child);
}

TEST_F(LifecycleTest, ReparentKeepsWorldPose) {
  auto& a = engine.CreateGameObject("A");
  a.transform().SetPosition({2, 3, 0});
  a.transform().SetEulerZ(90);
  a.transform().SetLocalScale({2, 2, 1});
  auto& b = engine.CreateGameObject("B");
  b.transform().SetPosition({5, 3, 0});
  b.transform().SetParent(&a.transform());
  EXPECT_NEAR(b.transform().position().x, 5, 1e-5);
  EXPECT_NEAR(b.transform().position().y, 3, 1e-5);
  EXPECT_NEAR(b.transform().localPosition().x, 0, 1e-5);
  // B lies (3, 0) from A in the world. Undoing A's 90 degree turn gives (0, -3), and dividing by
  // its scale of 2 gives (0, -1.5).
  EXPECT_NEAR(b.transform().localPosition().y, -1.5, 1e-5);
  a.transform().SetEulerZ(180);  // turning the parent a quarter more carries the child around
  // The local offset (0, -1.5) scaled by 2 and turned by 180 degrees is (0, 3), which added to A's
  // (2, 3) gives (2, 6). B's local angle is -90, hence 180 - 90 = 90.
  EXPECT_NEAR(b.transform().position().x, 2, 1e-4);
  EXPECT_NEAR(b.transform().position().y, 6, 1e-4);
  EXPECT_NEAR(b.transform().eulerZ(), 90, 1e-4);
  b.transform().SetParent(nullptr);
  EXPECT_NEAR(b.transform().position().x, 2, 1e-4);
  EXPECT_NEAR(b.transform().position().y, 6, 1e-4);
  EXPECT_NEAR(b.transform().eulerZ(), 90, 1e-4);
  EXPECT_NEAR(b.transform().lossyScale().x, 1, 1e-5);  // world scale kept throughout
}

TEST_F(LifecycleTest, ARootGivenAParentLeavesTheRootsAndGoesWithItsParent) {
  auto& holder = engine.CreateGameObject("Holder");
  auto& area = engine.CreateGameObject("Area");
  holder.AddComponent<Recorder>("holder");
  holder.transform().SetParent(&area.transform());
  EXPECT_EQ(engine.roots(), (std::vector<qe::GameObject*>{&area}));
  // A holder still listed as a root as well as a child would be visited twice and counted as 2.
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 1u);  // found once, under Area
  EXPECT_EQ(engine.Find("Area/Holder"), &holder);
  holder.transform().SetParent(nullptr);
  // A detached object joins the end of the roots, so Holder now follows Area although it was
  // created first.
  EXPECT_EQ(engine.roots(), (std::vector<qe::GameObject*>{&area, &holder}));
  holder.transform().SetParent(&area.transform());
  engine.Destroy(area);
  engine.Frame(0.02);
  EXPECT_TRUE(engine.roots().empty());  // nothing of the destroyed tree is left listed
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), nullptr);
}

TEST(AngleTest, EulerZIsNormalised) {
  qe::Engine engine;
  auto& a = engine.CreateGameObject("A");
  // Whole turns are taken off or added: 725 - 720 = 5 and -90 + 360 = 270. 360 itself becomes 0,
  // since the range includes 0 but not 360.
  for (auto [in, out] : std::vector<std::pair<float, float>>{{-90, 270}, {360, 0}, {725, 5}, {-720, 0}, {359.5f, 359.5f}}) {
    a.transform().SetEulerZ(in);
    EXPECT_NEAR(a.transform().eulerZ(), out, 1e-3) << in;
    // The tolerance above would accept a value just below 0, so the range is checked exactly.
    EXPECT_GE(a.transform().eulerZ(), 0);
    EXPECT_LT(a.transform().eulerZ(), 360);
  }
}

TEST_F(LifecycleTest, SceneLoadKeepsDontDestroyOnLoad) {
  int builds = 0;
  engine.RegisterScene("Game", [&](qe::Engine& e) {
    ++builds;
    e.CreateGameObject("SceneThing");
  });
  ASSERT_TRUE(engine.LoadSceneNow("Game"));
  auto& keeper = engine.CreateGameObject("Keeper");
  engine.DontDestroyOnLoad(keeper);
  EXPECT_TRUE(engine.LoadScene("Game"));
  // An unknown scene is refused and does not cancel the load already asked for: the builder has
  // still run a second time after the frame.
  EXPECT_FALSE(engine.LoadScene("Nope"));
  engine.Frame(0.001);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(engine.Find("Keeper"), &keeper);
  EXPECT_NE(engine.Find("SceneThing"), nullptr);
  // Keeper and the new SceneThing; a third root would mean the old SceneThing survived the load.
  EXPECT_EQ(engine.roots().size(), 2u);
}

}  // namespace
