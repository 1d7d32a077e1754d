/*
 * Checks the review and share services, desktop and null. A desktop review call returns at once
 * and answers through its callback on the third frame, so the tests alternate calls, Frames and a
 * look at the recorded answers; a launch needs a successful request before it. The null review
 * service answers when the test completes a call. Sharing takes effect within the call itself, and
 * its results are read from the service, the journal and the data folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/desktop_review_service.h"
#include "engine/platform/desktop_share_sheet.h"
#include "engine/platform/null_review_service.h"
#include "engine/platform/null_share_sheet.h"
#include "tests/engine/platform/platform_test_util.h"

namespace qe {
namespace {

using ReviewTest = test::PlatformTest;

// Turns callback answers into strings, "ok" or "fail:" plus the error, so a whole sequence can be
// compared at once. The callbacks hold a pointer to this object, which must stay alive and in
// place until they have run.
struct Answers {
  ReviewCallback Record() {
    return [this](bool ok, const std::string& error) { list.push_back(ok ? "ok" : "fail:" + error); };
  }
  std::vector<std::string> list;
};

TEST_F(ReviewTest, RequestsEndAsSetAndALaunchNeedsASuccessfulRequest) {
  DesktopReviewService review(false);  // window mode: requests fail
  Answers answers;
  review.RequestReview(answers.Record());
  Frames(2);
  EXPECT_TRUE(answers.list.empty()) << "answers come a few frames later";
  Frames(1);
  EXPECT_EQ(answers.list, std::vector<std::string>{"fail:ReviewServiceUnavailable"});
  // The request above failed and left no review info, so this launch has nothing to show.
  review.LaunchReview(answers.Record());
  Frames(3);
  EXPECT_EQ(answers.list.back(), "fail:NoReviewInfo");

  EXPECT_EQ(review.RunCommand({"ok"}), "");
  review.RequestReview(answers.Record());
  // The outcome is fixed when RequestReview is called: the request already waiting still ends
  // "ok", and the one made after the launches fails.
  review.RunCommand({"fail"});  // for the request after this one
  Frames(3);
  EXPECT_EQ(answers.list.back(), "ok");
  review.LaunchReview(answers.Record());
  Frames(3);
  EXPECT_EQ(answers.list.back(), "ok");
  review.LaunchReview(answers.Record());
  Frames(3);
  EXPECT_EQ(answers.list.back(), "fail:NoReviewInfo") << "one launch per successful request";
  review.RequestReview(answers.Record());
  Frames(3);
  EXPECT_EQ(answers.list.back(), "fail:ReviewServiceUnavailable");

  // Reduces each journal entry to "action:result". Failed calls are posted too, so all six calls
  // appear, in the order they were made.
  std::vector<std::string> posted;
  for (const auto& e : Events("review"))
    posted.push_back(e.at("action").get<std::string>() + ":" + (e.at("ok").get<bool>() ? "ok" : "fail"));
  EXPECT_EQ(posted, (std::vector<std::string>{"request:fail", "launch:fail", "request:ok", "launch:ok",
                                              "launch:fail", "request:fail"}));

  // No word, an unknown word and one word too many are each refused with a message; an accepted
  // command returns an empty string.
  for (const auto& bad : std::vector<std::vector<std::string>>{{}, {"maybe"}, {"ok", "fail"}})
    EXPECT_FALSE(review.RunCommand(bad).empty());
}

TEST_F(ReviewTest, HeadlessRequestsSucceedByDefault) {
  DesktopReviewService review(true);
  Answers answers;
  review.RequestReview(answers.Record());
  Frames(3);
  EXPECT_EQ(answers.list, std::vector<std::string>{"ok"});
}

TEST(TestReviewTest, AnswersWaitForTheTest) {
  NullReviewService review;
  Answers answers;
  review.RequestReview(answers.Record());
  // The null service accepts a launch while the request is still open, so it does not enforce the
  // desktop order.
  review.LaunchReview(answers.Record());
  EXPECT_EQ(review.PendingRequests(), 1);
  EXPECT_TRUE(review.CompleteRequest(false, "-2"));
  // The single request has been answered, so there is nothing left to complete and the call
  // returns false.
  EXPECT_FALSE(review.CompleteRequest(true));
  EXPECT_TRUE(review.CompleteLaunch(true));
  EXPECT_EQ(answers.list, (std::vector<std::string>{"fail:-2", "ok"}));
  EXPECT_EQ(review.RequestCount(), 1);
}

class ShareTest : public test::PlatformTest {
 protected:
  static Image Picture() {
    Image image(4, 3);
    for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<std::uint8_t>(i);
    return image;
  }
  // Built after the base fixture, whose m_dir therefore already exists when its path is read here.
  DesktopShareSheet m_share{m_dir.Path()};
};

TEST_F(ShareTest, TextIsRememberedWithANoticeThatFades) {
  m_share.ShareText("Play it!  Google Play  https://example.test/app");
  EXPECT_EQ(m_share.LastText(), "Play it!  Google Play  https://example.test/app");
  ASSERT_TRUE(m_share.Notice().has_value());
  // No frame has run since ShareText, so the full display time must still be left.
  EXPECT_NEAR(m_share.Notice()->secondsLeft, DesktopShareSheet::kNoticeSeconds, 1e-9);
  // The extra 0.1 s adds six frames, so rounding in the summed frame times cannot keep the notice
  // alive.
  Run(DesktopShareSheet::kNoticeSeconds + 0.1);
  EXPECT_FALSE(m_share.Notice().has_value());
  const auto posted = Events("share");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0], (nlohmann::json{{"text", "Play it!  Google Play  https://example.test/app"}}));
}

TEST_F(ShareTest, PicturesAreSavedAsPngUnderTheDataFolder) {
  m_share.ShareImage(Picture());
  m_share.ShareImage(Picture(), "look");
  const auto first = Events("share");
  ASSERT_EQ(first.size(), 2u);
  const std::filesystem::path a = first[0].at("image").get<std::string>();
  const std::filesystem::path b = first[1].at("image").get<std::string>();
  EXPECT_NE(a, b) << "two pictures in the same second get two names";
  EXPECT_EQ(b, m_share.LastImagePath());
  EXPECT_EQ(first[1].at("text"), "look");
  for (const auto& p : {a, b}) {
    EXPECT_EQ(p.parent_path(), m_dir.Path() / DesktopShareSheet::kFolderName);
    EXPECT_EQ(p.extension(), ".png");
    const std::string bytes = test::ReadBytes(p);
    // A PNG file starts with an eight-byte signature whose bytes 1 to 3 spell "PNG". The length is
    // asserted first because substr throws when its start lies past the end.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
  }
  EXPECT_EQ(m_share.LastText(), "look");
}

TEST_F(ShareTest, EmptyPicturesAndFoldersOutsideTheDataFolderAreRefused) {
  m_share.ShareImage(Image{});
  EXPECT_TRUE(Events("share").empty());

  // The shared folder is a link that leads out of the data folder.
  test::TempDir elsewhere;
  // The link has to be in place before the first picture is shared, so that it is met where the
  // service expects its own folder. The path then looks right by name but resolves elsewhere.
  std::filesystem::create_directory_symlink(elsewhere.Path(), m_dir.Path() / DesktopShareSheet::kFolderName);
  m_share.ShareImage(Picture());
  EXPECT_TRUE(Events("share").empty());
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "outside the data folder"));
}

TEST(TestShareTest, RecordsWhatWasShared) {
  NullShareSheet share;
  share.ShareText("hi");
  share.ShareImage(Image(2, 5));
  ASSERT_EQ(share.SharedItems().size(), 2u);
  EXPECT_FALSE(share.SharedItems()[0].image);
  EXPECT_EQ(share.SharedItems()[0].text, "hi");
  // Here the image member only tells whether the item was a picture; the size is kept beside it.
  EXPECT_TRUE(share.SharedItems()[1].image);
  EXPECT_EQ(share.SharedItems()[1].height, 5);
}

}  // namespace
}  // namespace qe
