// The driver's `inspect` and `set` over the running game.
#include "app/host/property_commands.h"
#include "app/host/scene_effects.h"
#include "engine/core/game_object.h"
#include "engine/core/value_text.h"
#include "framework/editor/object_properties.h"
#include "game/gameplay/ring.h"
#include "tests/app/game_driver_fixture.h"

namespace app_test {
namespace {

// Adds the inspect and set commands and the scene effects to the shared fixture. The base SetUp
// has to run first, since both installs dereference host.
struct InspectDriverTest : GameDriverFixture {
  void SetUp() override {
    GameDriverFixture::SetUp();
    app::InstallInspectCommands(*host);
    app::InstallSceneEffects(host->engine());
  }
  static constexpr const char* kRing = "CoreObjHolder/DotsRingHoler/DotsRing1/Ring1";
};

TEST_F(InspectDriverTest, RingColourSetThroughReflectionShowsOnTheBoard) {
  Run("play 3\nwait 0.5");
  const json ring = One(std::string("inspect ") + kRing);
  // Stops the test here if the count is off: indexing a const json array past its end is
  // undefined, not a null result.
  ASSERT_EQ(ring["components"].size(), 2u);
  EXPECT_EQ(ring["components"][0]["registered"], false);  // the line renderer
  EXPECT_EQ(ring["components"][1]["type"], "Ring");
  EXPECT_EQ(ring["components"][1]["properties"][0]["name"], "ringColor");
  EXPECT_EQ(ring["components"][1]["properties"][0]["type"], "Color");

  // The colour goes in as bare hex digits and reads back with a leading #.
  Run(std::string("set ") + kRing + " Ring ringColor 3366FF");
  EXPECT_EQ(One(std::string("inspect ") + kRing)["components"][1]["properties"][0]["value"], "#3366FF");
  // OnValidate rebuilt the drawn circle: the board reports the new colour.
  EXPECT_EQ(One("state")["rings"][0]["color"], "#3366FF");
}

TEST_F(InspectDriverTest, MinMaxMaximumComesFromTheNamedGetter) {
  Run("play 3\nwait 0.2");
  qe::GameObject* ring = host->engine().FindIncludingInactive(kRing);
  ASSERT_NE(ring, nullptr);
  qe::Component* c = LumoraEngine::Utils::FindRegisteredComponent(*ring, "Ring");
  ASSERT_NE(c, nullptr);
  // The getter is called by name and its result arrives in a variant. The type is asserted first
  // because get_value does not convert.
  const rttr::variant max = LumoraEngine::Utils::InvokeMethod(*c, "MaxRingWidth");
  ASSERT_TRUE(max.is_type<float>());
  // The downcast relies on the lookup above having matched the name "Ring". The maximum must equal
  // this ring's own ringR.
  EXPECT_FLOAT_EQ(max.get_value<float>(), static_cast<Tamarow::Quennel2_Velloran::Ring*>(c)->ringR);
}

// `set` gives only what the inspector's slider can: the ring's width from 0.01 to its
// radius. Outside, nothing changes and the command fails naming the range.
TEST_F(InspectDriverTest, SetKeepsTheInspectorsRange) {
  Run("play 3\nwait 0.2");
  qe::GameObject* ring = host->engine().FindIncludingInactive(kRing);
  ASSERT_NE(ring, nullptr);
  auto* r = static_cast<Tamarow::Quennel2_Velloran::Ring*>(LumoraEngine::Utils::FindRegisteredComponent(*ring, "Ring"));
  ASSERT_NE(r, nullptr);
  const float before = r->ringWidth, radius = r->ringR;
  const std::string set = std::string("set ") + kRing + " Ring ringWidth ";
  for (const char* value : {"50", "0", "-1", "0.009"}) {
    const json answer = Try(set + value);
    EXPECT_NE(answer.value("error", "").find("takes values from 0.01 to "), std::string::npos) << value << answer;
    EXPECT_EQ(r->ringWidth, before) << value;
  }
  Run(set + "0.01");
  EXPECT_FLOAT_EQ(r->ringWidth, 0.01f);
  Run(set + qe::ShortestFloatText(radius));
  EXPECT_FLOAT_EQ(r->ringWidth, radius);
  // The finest circle the ring draws, at the widest line allowed, still draws at once.
  Run(std::string("set ") + kRing + " Ring ThetaScale 0\nframes 2");
  EXPECT_FALSE(Try("state").contains("error"));
}

TEST_F(InspectDriverTest, ErrorsForUnknownReadOnlyAndMissing) {
  Run("play 3\nwait 0.2");
  // Try hands back the reply, so the exact error text can be compared.
  EXPECT_EQ(Try("set GameManagers GameManager CoreNum 3")["error"], "property 'CoreNum' is read-only");
  EXPECT_EQ(Try(std::string("set ") + kRing + " Ring nothing 1")["error"],
            "component 'Ring' has no registered property 'nothing'");
  EXPECT_EQ(Try("inspect Nowhere")["error"], "no object at 'Nowhere'");
  // Amount fills the PROPERTY place and leaves VALUE missing, hence the usage text.
  EXPECT_EQ(Try("set SceneEffects BlendingEffect Amount")["error"], "usage: set PATH COMPONENT PROPERTY VALUE");
  EXPECT_TRUE(driver->anyFailed());
}

TEST_F(InspectDriverTest, BlendingEffectOnChangesTheFrame) {
  Run("play 3\nwait 0.2");
  const qe::Image before = host->RenderOffscreen();
  Run("set SceneEffects BlendingEffect enabled true");
  const qe::Image after = host->RenderOffscreen();
  // Buffers of different sizes would also compare unequal, so without this the next check could
  // pass for the wrong reason.
  ASSERT_EQ(before.rgba.size(), after.rgba.size());
  EXPECT_NE(before.rgba, after.rgba);
  Run("set SceneEffects BlendingEffect enabled false");
  // No wait separates the three renders, so switching the effect off must bring back the first
  // frame byte for byte.
  EXPECT_EQ(host->RenderOffscreen().rgba, before.rgba);
}

TEST_F(InspectDriverTest, SkyLayerTurnsBehindTheBoardWhileRotating) {
  // The top rows of the screen hold only the sky (the board turns by itself).
  auto topRows = [this] {
    const qe::Image img = host->RenderOffscreen();
    // Four bytes a pixel over 20 rows: a width of 1080 gives 86400 bytes. The image must be at
    // least 20 rows high.
    return std::vector<std::uint8_t>(img.rgba.begin(), img.rgba.begin() + img.width * 4 * 20);
  };
  Run("play 3\nwait 0.2");
  const auto plain = topRows();
  Run("set SceneEffects SkyboxRotater SkyTexture Textures/blend_overlay.png");
  // Taken with the picture already in place, so later differences mean turning, not the picture
  // appearing.
  const auto still = topRows();
  EXPECT_NE(still, plain);  // the picture shows behind the world
  Run("wait 0.5");
  EXPECT_EQ(topRows(), still);  // rotation starts off
  // At 40 per second, the 0.5 second wait turns the sky by about 20.
  Run("set SceneEffects SkyboxRotater RotationPerSecond 40\nset SceneEffects SkyboxRotater rotate true\nwait 0.5");
  EXPECT_NE(topRows(), still);
}

}  // namespace
}  // namespace app_test
