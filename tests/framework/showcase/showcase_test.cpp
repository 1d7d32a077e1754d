#include "framework/showcase/framework_showcase.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <set>

#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "framework/showcase/showcase_status.h"
#include "tests/framework/services/services_fixture.h"

namespace LumoraEngine::testing {
namespace {

// The showcase is what a new user of the framework looks at first: every panel must
// do what it says.
class ShowcaseTest : public ServicesTest {
 protected:
  ShowcaseTest() {
    engine.RegisterScene(Showcase::kSceneName, [](qe::Engine& e) { Showcase::BuildFrameworkShowcase(e); });
    engine.LoadSceneNow(Showcase::kSceneName);
    Frames(1);
  }
  void Press(const char* name) {
    qe::GameObject* obj = ui.FindUI(name);
    ASSERT_NE(obj, nullptr) << name;
    ASSERT_TRUE(obj->GetComponent<qe::Button>()->Press()) << name;
  }
  std::string TextOf(const char* name) { return ui.FindUI(name)->GetComponent<qe::UIText>()->text; }
};

TEST_F(ShowcaseTest, EveryPanelPutsItsServiceToWork) {
  EXPECT_EQ(Started().front(), "music1");  // the playlist starts with the scene
  const std::string countdown = TextOf("CountdownLabel");
  Frames(4);
  EXPECT_NE(TextOf("CountdownLabel"), countdown);

  PressKey("left");
  const auto* status = engine.FindObjectOfType<Showcase::ShowcaseStatus>();
  EXPECT_EQ(status->Raised(Showcase::ShowcaseStatus::Left), 1);

  Press("BtnSpawn");
  qe::GameObject* coin = engine.Find("ShowcaseCanvas/PoolPanel/PoolArea/Coin Pool/Coin_[10]");
  ASSERT_NE(coin, nullptr);
  Frames(10);  // handed back after two seconds
  EXPECT_FALSE(coin->activeSelf());

  Events("toast");
  Press("BtnToastTour");
  Frames(30);
  std::set<std::string> positions;
  for (const auto& t : Events("toast")) positions.insert(t["position"].get<std::string>());
  EXPECT_EQ(positions.size(), 9u);

  Press("BtnRatePrompt");  // the first launch only counts
  EXPECT_EQ(ui.FindUI("RatePopup"), nullptr);
  Press("BtnRatePrompt");
  Frames(6);
  EXPECT_NE(ui.FindUI("RatePopup"), nullptr);
  Press("BtnLater");
  Frames(6);
  EXPECT_EQ(ui.FindUI("RatePopup"), nullptr);

  PressKey("escape");
  EXPECT_EQ(Events("toast").size(), 1u);
  PressKey("escape");
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(ShowcaseTest, ReloadingTheSceneKeepsOnePlaylistAndEmptiesThePool) {
  Press("BtnSpawn");
  Press("BtnReloadScene");
  Frames(4);
  EXPECT_EQ(engine.Find("ShowcaseCanvas/PoolPanel/PoolArea/Coin Pool"), nullptr);
  Press("BtnSpawn");
  EXPECT_NE(engine.Find("ShowcaseCanvas/PoolPanel/PoolArea/Coin Pool"), nullptr);
  played.clear();
  Frames(4 * 200);  // both tracks play through; one routine switches them
  int starts = 0;
  for (const auto& name : Started()) starts += name.starts_with("music") ? 1 : 0;
  EXPECT_GE(starts, 1);
  EXPECT_LE(starts, 200 / 60 + 2);  // tracks are longer than a minute each
}

/// Bytes the C library's allocator holds for the program now (0 where it cannot say).
std::size_t HeapInUse() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
  return mallinfo2().uordblks;
#else
  return 0;
#endif
}

TEST_F(ShowcaseTest, AThousandReloadsKeepTheSameObjectsAndMemory) {
  // Each build makes the coin and rating-prompt templates; they go with the scene (a
  // reload used to keep about 8 KB of them), and the pool copies the new coin template.
  auto reload = [&] {
    Press("BtnSpawn");
    Press("BtnRatePrompt");
    Press("BtnReloadScene");
    Frames(2);  // the loader waits 0.3 s
  };
  for (int i = 0; i < 10; ++i) reload();
  const std::size_t objects = engine.AliveObjectCount();  // templates included
  const std::size_t heap = HeapInUse();
  for (int i = 0; i < 990; ++i) reload();
  EXPECT_EQ(engine.AliveObjectCount(), objects);
  EXPECT_LT(HeapInUse(), heap + 1024 * 1024);
  Press("BtnSpawn");
  EXPECT_NE(engine.Find("ShowcaseCanvas/PoolPanel/PoolArea/Coin Pool"), nullptr);
}

}  // namespace
}  // namespace LumoraEngine::testing
