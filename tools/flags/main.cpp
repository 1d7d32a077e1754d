// draw-flags: draws the flag of every language into content/flags/<name>_flag.png (the
// lower-cased Language enumerator name, 96x64) and the localized sample sprites into
// content/localization/sprites/localized_sprite_<name>.png (128x64).
//
//   draw-flags [--content DIR]
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/png_writer.h"
#include "engine/text/text_renderer.h"
#include "tools/flags/flag_canvas.h"
#include "tools/flags/flag_designs.h"

namespace {

// Only A to Z are changed; other bytes pass through untouched, so the result doesn't depend on the
// locale. "English" becomes "english".
std::string Lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  return s;
}

/// Language tags for the texts the drawings carry (shaping and Han forms).
const std::map<std::string, std::string> kTags = {
    {"Swahili", "sw"}, {"Tamil", "ta"}, {"Arabic", "ar"}, {"English", "en"},
    {"French", "fr"},  {"Spanish", "es"}, {"German", "de"}};

// `language` must be a key of kTags, because DrawGreeting looks it up with at(), which throws on a
// missing key. `accent` colours both the bubble's outline and its text.
struct Greeting {
  const char* language;
  const char* text;
  flags::Rgb accent;
};
const Greeting kGreetings[] = {{"English", "Hello!", flags::Hex(0x2E6FD8)},
                               {"French", "Bonjour\u00a0!", flags::Hex(0xD8402E)},
                               {"Spanish", "¡Hola!", flags::Hex(0xE0A100)},
                               {"German", "Hallo!", flags::Hex(0x222222)}};

/// A speech bubble with the greeting in it.
void DrawGreeting(flags::FlagCanvas& c, const Greeting& g, const flags::TextPainter& text) {
  const double w = c.width(), h = c.height();
  // On a 64 px high canvas the rectangle ends at y = 50 and the tail runs from 48 to 62. The two
  // overlap by 2 px so that no seam shows between them.
  const auto body = [=](double x, double y) {
    return flags::InsideRoundedRect(2, 2, w - 2, h - 14, 14, x, y) ||
           flags::InsidePolygon({{18, h - 16}, {34, h - 16}, {14, h - 2}}, x, y);
  };
  // The same bubble drawn in by about 3 px. Painted white over `body`, it leaves the accent colour
  // as an outline, so it has to be painted second.
  const auto inner = [=](double x, double y) {
    return flags::InsideRoundedRect(5, 5, w - 5, h - 17, 11, x, y) ||
           flags::InsidePolygon({{21, h - 19}, {30, h - 19}, {18, h - 7}}, x, y);
  };
  c.Paint(body, g.accent);
  c.Paint(inner, flags::Hex(0xFFFFFF));
  // Tries sizes from 28 down and takes the first that leaves 20 px of width free, which is 108 px
  // on a 128 px canvas. Size 10 is accepted even if it is too wide. When no glyphs come back, the
  // bubble stays empty.
  for (int size = 28; size >= 10; --size) {
    auto glyphs = text(g.text, size, kTags.at(g.language));
    if (!glyphs || glyphs->Empty()) return;
    if (glyphs->width <= w - 20 || size == 10) {
      // Centres the text in the rectangle, not the canvas: at h = 64 the middle is (64 - 12) / 2 =
      // 26, halfway between the edges at 2 and 50.
      c.Blit(*glyphs, static_cast<int>((w - glyphs->width) / 2), static_cast<int>((h - 12 - glyphs->height) / 2),
             g.accent);
      return;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string content = std::string(QN_SOURCE_DIR) + "/content";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A trailing --content with no directory after it fails this test and ends in the usage
    // message.
    if (arg == "--content" && i + 1 < argc) {
      content = argv[++i];
    } else {
      std::fprintf(stderr, "usage: draw-flags [--content DIR]\n");
      return 2;
    }
  }

  std::ifstream namesFile(content + "/localization/language_names.json");
  // With exceptions turned off, a missing or malformed file gives a discarded value, which the
  // is_object test rejects along with valid JSON of another kind.
  const nlohmann::ordered_json names = nlohmann::ordered_json::parse(namesFile, nullptr, false);
  if (!names.is_object()) {
    std::fprintf(stderr, "draw-flags: cannot read %s/localization/language_names.json\n", content.c_str());
    return 1;
  }

  qe::FontLibrary fonts(content + "/fonts");
  qe::TextRenderer renderer(fonts);
  const flags::TextPainter text = [&](const std::string& s, int px, const std::string& tag) {
    qe::TextStyle style;
    style.pixelSize = px;
    style.language = tag;
    return renderer.Render(s, style);
  };

  // A failed drawing is counted and the run goes on, so one pass reports them all; any failure
  // makes the exit code 1.
  int failures = 0;
  for (const auto& [language, native] : names.items()) {
    flags::FlagCanvas canvas(96, 64);
    const auto tag = kTags.find(language);
    // Languages without an entry in kTags are drawn with an empty tag. Each JSON value must be a
    // string, since get throws on other types.
    if (!flags::DrawFlag(language, native.get<std::string>(), tag == kTags.end() ? "" : tag->second, canvas, text)) {
      std::fprintf(stderr, "draw-flags: no drawing for %s\n", language.c_str());
      ++failures;
      continue;
    }
    const std::string path = content + "/flags/" + Lower(language) + "_flag.png";
    if (!qe::WritePng(canvas.image(), path)) ++failures;
  }
  for (const Greeting& g : kGreetings) {
    flags::FlagCanvas canvas(128, 64);
    DrawGreeting(canvas, g, text);
    const std::string path = content + "/localization/sprites/localized_sprite_" + Lower(g.language) + ".png";
    if (!qe::WritePng(canvas.image(), path)) ++failures;
  }
  std::printf("draw-flags: %d drawings failed\n", failures);
  return failures == 0 ? 0 : 1;
}
