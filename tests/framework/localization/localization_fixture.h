/*
 * Gives each localization test a content root, an audio recorder and a language event that do not
 * leak into the next test. The constructor creates a fresh folder and makes it the content root; a
 * test then writes its files and triggers the first lookup, which reads them. That order matters
 * because the manager takes its tables from the root in force when it is created. The destructor
 * undoes the global settings and deletes the folder.
 */
#pragma once
// A running engine with a silent audio device (its plays recorded) and a content folder
// of its own, into which a test writes a small localization template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/silent_audio_device.h"
#include "framework/localization/kova_localization.h"
#include "framework/localization/localization_resources.h"
#include "tests/framework/core/framework_fixture.h"

namespace LumoraEngine::Localization::testing {

class LocalizationTest : public LumoraEngine::testing::FrameworkTest {
 protected:
  LocalizationTest() {
    audio = &engine.AddSystem<qe::AudioSystem>(std::make_unique<qe::SilentAudioDevice>());
    audio->device().SetObserver([this](const qe::AudioEvent& e) {
      // Other audio events are ignored, so the size of the list is the number of sounds started.
      if (e.kind == qe::AudioEventKind::Play) played.push_back(e);
    });
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name make the folder unique, so different tests can run at the same time.
    root = std::filesystem::temp_directory_path() /
           ("quennel-l10n-" + std::string(info->test_suite_name()) + "-" + info->name());
    // Removes what an aborted earlier run may have left.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    LocalizationResources::SetRoot(root.string());
  }
  ~LocalizationTest() override {
    // The event is static and outlives the test, while its subscribers capture locals of the test
    // by reference.
    KovaLocalization::onLanguageChanged.Clear();
    LocalizationResources::SetRoot("");
    std::error_code ec;
    // The overload with an error code does not throw, as an exception leaving a destructor would
    // end the program.
    std::filesystem::remove_all(root, ec);
  }

  /// The shipped content folder (content/ of the source tree).
  static std::filesystem::path ShippedContent() { return std::filesystem::path(QN_SOURCE_DIR) / "content"; }
  void UseShippedContent() { LocalizationResources::SetRoot(""); }

  void Write(const std::string& relative, const std::string& text) {
    const auto path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends as written. The temporary stream closes at the end of the
    // statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << text;
  }
  void CopyShipped(const std::string& shipped, const std::string& relative) {
    const auto path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::copy_file(ShippedContent() / shipped, path, std::filesystem::copy_options::overwrite_existing);
  }

  /// A template with an English and a French table, a clip and a sprite for English.
  void WriteSmallTemplate(const std::string& nextScene = "") {
    Write("localization/KovaLocalization.json", R"({
      "nextScene": ")" + nextScene + R"(", "loadSceneDelay": 2,
      "stringKeys": ["AppName", "BtnClose", "TxtLevelNum", "Empty", "Broken"],
      "audioKeys": ["Hello"], "spriteKeys": ["LocalizedSprite"],
      "languages": ["English", "French"] })");
    Write("localization/tables/English.json", R"({ "language": "English",
      "strings": { "AppName": "Quennel", "BtnClose": "Close", "TxtLevelNum": "Level {0}",
                   "Empty": "", "Broken": "Level {0" },
      "audio": { "Hello": "localization/audio/hello.wav" },
      "sprites": { "LocalizedSprite": "localization/sprites/hello.png" } })");
    // French has no audio or sprites section, which gives tests a language where those lookups
    // fail.
    Write("localization/tables/French.json", R"({ "language": "French",
      "strings": { "AppName": "Quennel", "BtnClose": "Fermer", "TxtLevelNum": "Niveau {0}" } })");
    CopyShipped("localization/audio/hello_english.wav", "localization/audio/hello.wav");
    CopyShipped("localization/sprites/localized_sprite_english.png", "localization/sprites/hello.png");
  }

  std::filesystem::path root;
  qe::AudioSystem* audio = nullptr;
  std::vector<qe::AudioEvent> played;
};

}  // namespace LumoraEngine::Localization::testing
