// The list windows on screens with room to the sides (landscape, square): the rows are
// laid in the extra width, so their text draws at least about as large as in portrait,
// one size per list, and the window stays above the banner, on screen, tappable and
// mirrored in a right-to-left language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "tests/support/game_driver_fixture.h"

namespace {

using nlohmann::json;

struct Shape {
  const char* name;
  int width, height;
  bool twoColumns;  ///< the nine rows in two columns
};

struct LandscapeWindow : app_test::GameDriverFixture, ::testing::WithParamInterface<Shape> {
  /// The rows' labels of the missions window, in the list's order.
  std::vector<const qe::UIText*> Labels() {
    std::vector<const qe::UIText*> out;
    if (qe::GameObject* list = host->engine().FindIncludingInactive("MissionList"))
      for (qe::Transform* row : list->transform().children())
        if (qe::Transform* t = row->Find("Text")) out.push_back(t->gameObject().GetComponent<qe::UIText>());
    return out;
  }
  /// The rows' shared text size in screen pixels: the size in canvas units times the
  /// label's pixels per unit. Fails when the rows do not share one size.
  double RowTextPixels() {
    const auto labels = Labels();
    EXPECT_EQ(labels.size(), 9u);
    if (labels.empty()) return 0;
    for (const qe::UIText* t : labels) EXPECT_EQ(t->maxSize, labels[0]->maxSize) << "one text size per list";
    const auto* rt = labels[0]->gameObject().GetComponent<qe::RectTransform>();
    const auto corners = rt->GetScreenCorners();
    if (!corners || rt->rect().width <= 0) return 0;
    return labels[0]->maxSize * ((*corners)[2].x - (*corners)[1].x) / rt->rect().width;
  }
  /// The screen x of row `i`'s centre.
  double RowX(std::size_t i) {
    qe::GameObject* list = host->engine().FindIncludingInactive("MissionList");
    if (!list || list->transform().children().size() <= i) return 0;
    const auto c = list->transform().children()[i]->gameObject().GetComponent<qe::RectTransform>()->ScreenCenter();
    return c ? c->x : 0;
  }
};

TEST_P(LandscapeWindow, HindiMissionRowsDrawAtLeastNearlyAsLargeAsInPortraitAndTheWindowStaysAboveTheBanner) {
  const Shape shape = GetParam();
  host->SetScreen(540, 960);  // the portrait reference
  Run("wait 1\nlanguage Hindi\nshow MissionWindow\nwait 0.7");
  const double portrait = RowTextPixels();
  ASSERT_GT(portrait, 0);
  Run("key back\nwait 0.6\nresize " + std::to_string(shape.width) + " " + std::to_string(shape.height) +
      "\nwait 0.3\nshow MissionWindow\nwait 0.7");
  const double here = RowTextPixels();
  RecordProperty("portraitPixels", std::to_string(portrait));
  RecordProperty("pixels", std::to_string(here));
  EXPECT_GE(here, 0.9 * portrait) << shape.name << ": " << here << " px against " << portrait << " px in portrait";

  // Whole inside the screen above the banner.
  const float banner = State()["ui"]["bannerHeight"].get<float>();
  ASSERT_GT(banner, 0);
  qe::GameObject* list = host->engine().FindIncludingInactive("MissionList");
  ASSERT_TRUE(list && list->transform().parent());
  const auto panel = list->transform().parent()->gameObject().GetComponent<qe::RectTransform>()->GetScreenCorners();
  ASSERT_TRUE(panel);
  for (const qe::Vec2 corner : *panel) {  // bottom-left origin, y up
    EXPECT_GE(corner.y, banner) << shape.name;
    EXPECT_LE(corner.y, shape.height) << shape.name;
    EXPECT_GE(corner.x, 0) << shape.name;
    EXPECT_LE(corner.x, shape.width) << shape.name;
  }

  // Right to left: the first row (and so the first column) moves to the right side.
  EXPECT_EQ(RowX(0) != RowX(8), shape.twoColumns) << shape.name;
  Run("language Arabic\nframes 3");
  if (shape.twoColumns) {
    EXPECT_GT(RowX(0), RowX(8)) << shape.name << ": the first column is on the right";
  }
  Run("language Hindi\nframes 3");
  if (shape.twoColumns) {
    EXPECT_LT(RowX(0), RowX(8)) << shape.name;
  }
  // A language with longer rows in between leaves no trace: the rows are measured
  // against their width as built, not the width the last language left.
  Run("key back\nwait 0.6\nlanguage Russian\nshow MissionWindow\nwait 0.7\nkey back\nwait 0.6\nlanguage Hindi\nshow MissionWindow\nwait 0.7");
  EXPECT_NEAR(RowTextPixels(), here, 0.01) << shape.name;

  // The close button takes its tap (the banner would make the click fail).
  EXPECT_TRUE(Try("click BtnCloseMission").is_null()) << shape.name;
  Run("wait 0.7");
  EXPECT_FALSE(State()["ui"]["windows"]["missions"]) << shape.name;

  // Upright again: the layout as built.
  Run("resize 540 960\nwait 0.3\nshow MissionWindow\nwait 0.7");
  EXPECT_EQ(RowTextPixels(), portrait) << shape.name;
  EXPECT_EQ(RowX(0), RowX(8)) << shape.name;
}

constexpr Shape kShapes[] = {{"4:3", 1024, 768, true}, {"16:9", 1280, 720, true}, {"21:9", 1680, 720, true},
                             {"1:1", 800, 800, true},  {"small 16:9", 960, 540, true}, {"9:16", 540, 960, false},
                             {"3:4", 768, 1024, false}};

INSTANTIATE_TEST_SUITE_P(Shapes, LandscapeWindow, ::testing::ValuesIn(kShapes), [](const auto& info) {
  std::string n;
  for (char c : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
});

}  // namespace
