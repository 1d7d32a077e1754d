/*
 * Checks which addresses may be opened, what the two openers do with accepted and refused ones,
 * and how arbitrary bytes become printable text. CheckUrl gives an empty string for an address
 * that passes and a reason otherwise. Each opener keeps or posts the outcome of a request, and
 * SafeText makes addresses fit for messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/desktop_url_opener.h"
#include "engine/platform/safe_text.h"
#include "engine/platform/null_url_opener.h"
#include "tests/engine/platform/platform_test_util.h"

namespace qe {
namespace {

TEST(UrlPolicyTest, OnlyWebAndStoreAddressesPass) {
  struct Case {
    std::string address;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.test/games?id=7#top", true},
      {"http://example.test", true},
      {"HTTPS://Example.Test:8443/", true},
      {"https://[2001:db8::1]:443/x", true},
      {"market://details?id=com.example.game", true},
      {"itms-apps://apps.example.test/app/id123456", true},
      {"https://example.test/a%20b", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"JavaScript:alert(1)", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"data:text/html,hi", false},
      {"/relative/path", false},
      {"example.test/page", false},
      {"//example.test/page", false},
      {"https:example.test", false},
      {"https://", false},
      {"https:///path", false},
      {"https://good.test@evil.test/", false},
      {"https://exa mple.test", false},
      {"https://example.test/\x01", false},
      {"https://example.test/\nSet-Cookie", false},
      {"https://example.test/\x7f", false},
      {"https://example.test/\xc3\xa9", false},
      {"https://example.test/<script>", false},
      {"https://example.test:99999999/", false},
      {"https://example.test:99999/", false},
      {"https://example.test:65536/", false},
      {"https://example.test:0/", false},
      {"https://example.test:00000/", false},
      {"https://example.test:1/", true},
      {"https://example.test:65535/", true},
      {"https://[2001:db8::1]:0/", false},
      {"itms-apps:///etc/passwd", false},
      {"market:///details?id=x", false},
      {"itms-apps://good.test@evil.test/app", false},
      {"market://search?q=pub:Tamarow", true},
      {"https://example.test:/", false},
      {"https://-bad.test/", false},
      {"market://", false},
      {"itms-apps:", false},
      {"https://example.test/" + std::string(kMaxUrlBytes, 'a'), false},
  };
  for (const Case& c : cases) {
    const std::string why = CheckUrl(c.address);
    // Some cases hold control bytes, so the address goes through SafeText, cut at 80, before it
    // reaches the failure message.
    EXPECT_EQ(why.empty(), c.allowed) << SafeText(c.address, 80) << " -> " << why;
  }
}

using UrlOpenerTest = test::PlatformTest;

TEST_F(UrlOpenerTest, RequestsArePostedAndRefusalsLogged) {
  DesktopUrlOpener urls(false);  // recording, as in headless runs
  EXPECT_TRUE(urls.OpenUrl("https://example.test/more"));
  EXPECT_FALSE(urls.OpenUrl("javascript:alert(1)"));
  EXPECT_FALSE(urls.OpenUrl("https://x.test/\n\xff"));
  // Only the accepted address counts as launched, yet all three requests are posted below.
  EXPECT_EQ(urls.Launched(), std::vector<std::string>{"https://example.test/more"});
  const auto posted = Events("url");
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(posted[0], (nlohmann::json{{"address", "https://example.test/more"}, {"opened", true}}));
  EXPECT_EQ(posted[1].at("address"), "javascript:alert(1)");
  EXPECT_EQ(posted[1].at("opened"), false);
  // The newline turns into the four visible characters \x0A, and the lone 0xFF, which is never
  // valid UTF-8, into U+FFFD (EF BF BD).
  EXPECT_EQ(posted[2].at("address"), "https://x.test/\\x0A\xef\xbf\xbd") << "echoed as valid, one-line text";
  // By default dump() throws on invalid UTF-8, so raw bytes in the entry would fail here.
  EXPECT_NO_THROW((void)posted[2].dump());
  EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "OpenUrl refused 'javascript:alert(1)'"));
}

TEST(TestUrlOpenerTest, RecordsEveryRequestAndCanFail) {
  NullUrlOpener urls;
  urls.OpenUrl("file:///x");
  urls.OpenUrl("market://details?id=a");
  // Switched on after two requests, so those were decided by the address alone. A refusal carries
  // a reason; a system failure leaves it empty, which tells the two apart.
  urls.SetSystemFails(true);
  EXPECT_FALSE(urls.OpenUrl("https://example.test"));
  ASSERT_EQ(urls.Requests().size(), 3u);
  EXPECT_FALSE(urls.Requests()[0].opened);
  EXPECT_FALSE(urls.Requests()[0].refusal.empty());
  EXPECT_TRUE(urls.Requests()[1].opened);
  EXPECT_FALSE(urls.Requests()[2].opened);
  EXPECT_TRUE(urls.Requests()[2].refusal.empty()) << "allowed, but the system failed";
}

TEST(SafeTextTest, RepairsAndCuts) {
  EXPECT_EQ(SafeText("plain"), "plain");
  EXPECT_EQ(SafeText("caf\xc3\xa9 \xe4\xb8\xad"), "caf\xc3\xa9 \xe4\xb8\xad");
  EXPECT_EQ(SafeText("a\xc3"), "a\xef\xbf\xbd") << "truncated sequence";
  // ED A0 80 would encode U+D800. Each of its bytes is replaced separately, hence three marks, and
  // two for the overlong C0 AF below.
  EXPECT_EQ(SafeText("\xed\xa0\x80"), "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd") << "surrogate";
  EXPECT_EQ(SafeText("\xc0\xaf"), "\xef\xbf\xbd\xef\xbf\xbd") << "overlong";
  // A tab is kept, while a carriage return is escaped.
  EXPECT_EQ(SafeText("a\tb\rc"), "a\tb\\x0Dc");
  // The limit counts the bytes kept from the input; the dots come on top of it.
  EXPECT_EQ(SafeText("abcdef", 4), "abcd...");
  // The input is four bytes long and a cut at 3 would split the last character, so only two bytes
  // are kept.
  EXPECT_EQ(SafeText("ab\xc3\xa9", 3), "ab...") << "never cuts inside a character";
}

}  // namespace
}  // namespace qe
