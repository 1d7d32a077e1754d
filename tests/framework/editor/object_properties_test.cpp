/*
 * Checks the text-based access to component properties and the cache of editor assets.
 * InspectObject turns a game object into JSON by way of the registered types, and SetProperty goes
 * the other way: it finds component and property by name, parses the text, assigns the value and
 * lets the component validate itself. An empty string means success, and other results are the
 * error text. Both depend on RegisterFrameworkTypes having run first. The asset test works on a
 * temporary content root, which it swaps in and out again.
 */
#include "framework/editor/object_properties.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/png_writer.h"
#include "engine/resources/resources.h"
#include "framework/editor/asset_references.h"
#include "framework/editor/framework_types.h"
#include "framework/effects/auto_rotate.h"
#include "framework/effects/blending_effect.h"

namespace LumoraEngine::Utils {
namespace {

struct ObjectInspectorTest : ::testing::Test {
  qe::Engine engine;
  // Owned by engine, so it is valid for as long as the fixture's engine is.
  qe::GameObject* obj = nullptr;
  void SetUp() override {
    RegisterFrameworkTypes();
    obj = &engine.CreateGameObject("Effects");
    // The order counts: the inspection test reads BlendingEffect as component 1.
    obj->AddComponent<AutoRotate>();
    obj->AddComponent<BlendingEffect>();
  }
};

TEST_F(ObjectInspectorTest, InspectListsRegisteredPropertiesWithMarkers) {
  const nlohmann::json j = InspectObject(*obj);
  EXPECT_EQ(j["path"], "Effects");
  ASSERT_EQ(j["components"].size(), 2u);
  const auto& blend = j["components"][1];
  EXPECT_EQ(blend["type"], "BlendingEffect");
  const nlohmann::json* amount = nullptr;
  // Searched by name, so the test does not depend on the order in which properties were
  // registered.
  for (const auto& p : blend["properties"])
    if (p["name"] == "Amount") amount = &p;
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ((*amount)["type"], "float");
  EXPECT_EQ((*amount)["value"], 0.5);
  EXPECT_EQ((*amount)["readOnly"], false);
  EXPECT_EQ((*amount)["markers"][0]["kind"], "Accordion");
  EXPECT_EQ((*amount)["markers"][0]["title"], "Blending");
}

TEST_F(ObjectInspectorTest, SetChangesThroughReflectionAndRunsOnValidate) {
  EXPECT_EQ(SetProperty(*obj, "AutoRotate", "rotation", "0,0,45"), "");
  EXPECT_FLOAT_EQ(obj->GetComponent<AutoRotate>()->rotation.z, 45);
  // A component can be named with or without its namespace; the line above uses the short form.
  EXPECT_EQ(SetProperty(*obj, "LumoraEngine.AutoRotate", "rotate", "false"), "");
  EXPECT_FALSE(obj->GetComponent<AutoRotate>()->rotate);
  // The text is valid, so the call succeeds, yet the stored value ends at 1 because validation
  // runs after the assignment.
  EXPECT_EQ(SetProperty(*obj, "BlendingEffect", "EdgeSharpness", "0.25"), "");
  EXPECT_FLOAT_EQ(obj->GetComponent<BlendingEffect>()->edgeSharpness, 1.0f);  // raised by OnValidate
}

TEST_F(ObjectInspectorTest, SetErrorsNameWhatIsWrong) {
  // The checks go from component to property to value. A value can fail although it parses in part
  // of the standard library, as "nan" does, and "yes" is no bool.
  struct Case {
    const char *component, *property, *value, *error;
  } cases[] = {
      {"Nope", "speed", "1", "'Effects' has no registered component 'Nope'"},
      {"AutoRotate", "spin", "1", "component 'AutoRotate' has no registered property 'spin'"},
      {"AutoRotate", "speed", "fast", "'fast' is not a valid float"},
      {"AutoRotate", "speed", "nan", "'nan' is not a valid float"},
      {"AutoRotate", "rotate", "yes", "'yes' is not a valid bool"},
      {"BlendingEffect", "MainTexture", "../../etc/passwd", "no texture at content path '../../etc/passwd'"},
  };
  for (const Case& c : cases) EXPECT_EQ(SetProperty(*obj, c.component, c.property, c.value), c.error) << c.property;
  // Two of the cases aimed at speed, and a rejected value must leave the old one in place.
  EXPECT_FLOAT_EQ(obj->GetComponent<AutoRotate>()->speed, 1.0f);
}

TEST(AssetReferences, MissingSlotIsRetriedAndAFoundOneKept) {
  const auto dir = std::filesystem::temp_directory_path() / "quennel-asset-refs";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "Textures");
  // The content root is shared by the whole process, so the old one is kept to be put back at the
  // end.
  const auto oldRoot = qe::Resources::ContentRoot();
  qe::Resources::SetContentRoot(dir);
  ResourceManagement::AssetReferences::Clear();
  // These lookups fail because the folder is still empty. The failure must not be remembered, or
  // the file written next would not be found.
  EXPECT_EQ(ResourceManagement::AssetReferences::SearchIcon(), nullptr);
  EXPECT_EQ(ResourceManagement::AssetReferences::LumoraEditorSkin(), nullptr);
  ASSERT_TRUE(qe::WritePng(qe::Image(2, 3), (dir / "Textures/search_icon.png").string()));
  const auto icon = ResourceManagement::AssetReferences::SearchIcon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->height, 3);
  EXPECT_EQ(ResourceManagement::AssetReferences::SearchIcon(), icon);  // the same asset, not reloaded
  std::filesystem::create_directories(dir / "Skins");
  // The temporary stream is closed at the end of this statement, so the skin is complete on disk
  // before the next lookup reads it.
  std::ofstream(dir / "Skins/lumora-editor-skin.json")
      << R"({"styles": {"AccordionHeader": {}, "FontAwesome": {"font": "x"}}})";
  ASSERT_NE(ResourceManagement::AssetReferences::AccordionHeader(), nullptr);
  EXPECT_EQ(ResourceManagement::AssetReferences::FontAwesome()->font, "x");
  EXPECT_EQ(ResourceManagement::AssetReferences::GetFontAwesomeStyle({"S", "y"}).font, "");  // no icon font shipped
  qe::Resources::SetContentRoot(oldRoot);
  ResourceManagement::AssetReferences::Clear();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace LumoraEngine::Utils
