// Window titles in every language keep clear of the window's close button: each title is
// drawn (so it takes its fitted size) and its text block is checked against the button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_types.h"
#include "framework/localization/language.h"
#include "game/flow/window_anime_manager.h"
#include "tests/support/game_driver_fixture.h"

namespace {

using app_test::GameDriverFixture;
using namespace Tamarow::Quennel2_Velloran;
namespace L10n = LumoraEngine::Localization;

struct ScreenBox {
  float x0, y0, x1, y1;
  bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

ScreenBox BoxOf(const qe::UINode& node) {
  const qe::Vec2 a = node.ToScreen(node.rect.min()), b = node.ToScreen(node.rect.max());
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

/// Where the title's last drawn text block sits on screen, placed in its box as drawn.
ScreenBox TextBlockOf(const qe::UIText& text, const qe::UINode& node) {
  const ScreenBox area = BoxOf(node);
  const auto w = static_cast<float>(text.renderedImage()->width), h = static_cast<float>(text.renderedImage()->height);
  float x = area.x0, y = area.y0;
  switch (qe::HorizontalIndex(text.alignment)) {
    case 1: x += (area.x1 - area.x0 - w) * 0.5f; break;
    case 2: x = area.x1 - w; break;
    default: break;
  }
  switch (qe::VerticalIndex(text.alignment)) {
    case 0: y = area.y1 - h; break;
    case 1: y += (area.y1 - area.y0 - h) * 0.5f; break;
    default: break;
  }
  return {x, y, x + w, y + h};
}

qe::GameObject* ChildStartingWith(qe::GameObject& parent, const std::string& prefix) {
  for (qe::Transform* t : parent.transform().children())
    if (t->gameObject().name().rfind(prefix, 0) == 0) return &t->gameObject();
  return nullptr;
}

TEST_F(GameDriverFixture, WindowTitlesKeepClearOfTheCloseButtonInEveryLanguage) {
  host->SetScreen(540, 960);  // the same layout at half the pixels: a quicker draw
  qe::Engine& engine = host->engine();
  const auto windows = engine.FindObjectsOfType<WindowAnimeManager>(true);
  ASSERT_GE(windows.size(), 6u);
  Run("frames 1");  // every window has started (and closed itself)
  for (WindowAnimeManager* w : windows) w->ShowWindowAnime();
  Run("wait 0.5");  // the panels have slid in
  const qe::Vec2 screen{static_cast<float>(host->screen().width), static_cast<float>(host->screen().height)};
  int titlesChecked = 0;
  for (L10n::Language language : L10n::AllLanguages()) {
    const std::string name = L10n::ToString(language);
    Run("language " + name + "\nframes 1");
    (void)host->RenderOffscreen();  // every shown title takes its fitted size
    for (WindowAnimeManager* w : windows) {
      ASSERT_TRUE(w->WindowUI);
      qe::GameObject& panel = w->WindowUI->gameObject();
      qe::GameObject* title = ChildStartingWith(panel, "Title");
      qe::GameObject* close = ChildStartingWith(panel, "BtnClose");
      ASSERT_TRUE(title && close) << panel.Path();
      const auto* text = title->GetComponent<qe::UIText>();
      if (!text) continue;  // an icon for a title
      SCOPED_TRACE(name + " " + title->Path() + " \"" + text->text + "\"");
      ASSERT_FALSE(text->text.empty());
      ASSERT_TRUE(text->renderedImage() && !text->renderedImage()->Empty());
      const auto titleNode = qe::LayoutOf(*title, screen), closeNode = qe::LayoutOf(*close, screen),
                 panelNode = qe::LayoutOf(panel, screen);
      ASSERT_TRUE(titleNode && closeNode && panelNode);
      const ScreenBox block = TextBlockOf(*text, *titleNode), button = BoxOf(*closeNode), inside = BoxOf(*panelNode);
      EXPECT_FALSE(block.Overlaps(button)) << "text x " << block.x0 << ".." << block.x1 << " y " << block.y0 << ".."
                                           << block.y1 << ", button x " << button.x0 << ".." << button.x1;
      EXPECT_GE(block.x0, inside.x0);
      EXPECT_LE(block.x1, inside.x1);
      ++titlesChecked;
    }
  }
  EXPECT_GE(titlesChecked, 5 * L10n::kLanguageCount);
}

}  // namespace
