// The promotion list: header skipped, line ends of every kind, short records skipped
// with a log line, the campaign tag appended, and the shipped list itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "services/app_parse_manager.h"
#include "services/app_settings.h"

namespace {

using Tamarow::Plus::AppParseManager;

// `lines` is declared before `sink`, so it exists by the time the callback can run. The callback
// holds `this`, so the destructor must remove the sink before `lines` goes away.
struct LogCapture {
  std::vector<std::string> lines;
  int sink = qe::AddLogSink([this](qe::LogLevel, std::string_view t) { lines.emplace_back(t); });
  ~LogCapture() { qe::RemoveLogSink(sink); }
};

TEST(PromoListTest, ReadsRecordsAfterTheHeaderWhateverTheLineEnds) {
  // Record b carries a sixth field, which must be ignored rather than make the record invalid.
  const std::string lf = "id\tname\ticon\tandroid\tios\na\tAlpha\ta.png\thttps://x/a?id=1\tios-a\nb\tBeta\tb.png\thttps://x/b?id=2\tios-b\textra\n";
  std::string crlf = lf;
  // After a replacement the newline sits at `at + 1`, so the search resumes at `at + 2`; starting
  // any earlier would find the same newline again and never end.
  for (std::size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2)) crlf.replace(at, 1, "\r\n");
  for (const std::string& text : {lf, crlf}) {
    AppParseManager list(text, "quennel");
    ASSERT_EQ(list.GetAppList().size(), 2u);
    const auto& b = list.GetAppList()[1];
    EXPECT_EQ(b.id, "b");
    EXPECT_EQ(b.name, "Beta");
    EXPECT_EQ(b.icon, "b.png");
    EXPECT_EQ(b.iaddres, "ios-b");
    // This address already has a query, so the tag is joined with "&".
    EXPECT_EQ(b.aaddres, "https://x/b?id=2&utm_source=quennel");
    EXPECT_TRUE(b.IsValid());
  }
}

TEST(PromoListTest, EdgeCasesGiveEmptyOrShorterLists) {
  EXPECT_TRUE(AppParseManager(std::nullopt, "q").GetAppList().empty());
  EXPECT_TRUE(AppParseManager(std::string(""), "q").GetAppList().empty());
  EXPECT_TRUE(AppParseManager(std::string("id\tname\ticon\tandroid\tios\r\n"), "q").GetAppList().empty());
  // Even a header that looks like a record is skipped.
  EXPECT_TRUE(AppParseManager(std::string("a\tA\ta.png\thttps://x\tios"), "q").GetAppList().empty());
}

TEST(PromoListTest, ARecordWithFourFieldsIsSkippedWithALogLine) {
  LogCapture log;
  AppParseManager list(std::string("h\na\tA\ta.png\thttps://x/a\nb\tB\tb.png\thttps://x/b\tios\n"), "q");
  ASSERT_EQ(list.GetAppList().size(), 1u);
  EXPECT_EQ(list.GetAppList()[0].id, "b");
  ASSERT_EQ(log.lines.size(), 1u);
  // Records are counted from 1 with the header included: "h" is record 1, so the short "a" line is
  // record 2. The one-field header itself logs nothing, which is why a single line is expected.
  EXPECT_NE(log.lines[0].find("record 2 has 4 fields"), std::string::npos) << log.lines[0];
}

TEST(PromoListTest, TheShippedListHasFiveAppsOrMoreWithTheirIcons) {
  AppParseManager list(qe::Resources::LoadText(Tamarow::Plus::AppSettings::PromoListPath), "quennel");
  EXPECT_GE(list.GetAppList().size(), 5u);
  for (const auto& app : list.GetAppList()) {
    SCOPED_TRACE(app.id);
    EXPECT_FALSE(app.name.empty());
    EXPECT_TRUE(qe::Resources::LoadTexture(app.icon)) << app.icon;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(app.aaddres.rfind("https://", 0), 0u);
  }
}

}  // namespace
