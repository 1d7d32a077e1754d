// Store addresses open the store's web page where no store app takes them, and every
// request that opens nothing is announced (the game shows a toast for it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/null_url_opener.h"
#include "engine/platform/store_address.h"

namespace {

TEST(StoreAddress, StorePagesMapToTheStoresWebPages) {
  struct Case {
    const char* address;
    const char* web;  ///< null: not a store address
  };
  const Case cases[] = {
      {"market://details?id=com.tamarow.quennel", "https://play.google.com/store/apps/details?id=com.tamarow.quennel"},
      {"market://search?q=pub:Tamarow", "https://play.google.com/store/search?q=pub:Tamarow"},
      {"MARKET://details?id=a.b", "https://play.google.com/store/apps/details?id=a.b"},
      {"itms-apps://apps.apple.com/app/id1581234567", "https://apps.apple.com/app/id1581234567"},
      {"https://play.google.com/store/apps/details?id=x", nullptr},
      {"market:details", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const auto web = qe::StoreWebAddress(c.address);
    if (c.web) {
      ASSERT_TRUE(web) << c.address;
      EXPECT_EQ(*web, c.web) << c.address;
    } else {
      EXPECT_FALSE(web) << c.address;
    }
  }
}

TEST(StoreAddress, WithoutAStoreAppTheWebPageOpensAndFailuresAreAnnounced) {
  qe::NullUrlOpener opener;
  std::vector<std::string> notOpened;
  opener.OnNotOpened().Subscribe([&](const qe::UrlRequest& r) { notOpened.push_back(r.address); });

  EXPECT_TRUE(opener.OpenUrl("market://details?id=com.tamarow.quennel"));
  ASSERT_EQ(opener.Requests().size(), 1u);
  EXPECT_EQ(opener.Requests()[0].fallback, "https://play.google.com/store/apps/details?id=com.tamarow.quennel");
  EXPECT_TRUE(notOpened.empty());

  EXPECT_FALSE(opener.OpenUrl("javascript:alert(1)"));  // refused
  opener.SetSystemFails(true);
  EXPECT_FALSE(opener.OpenUrl("https://example.com/"));  // the system had nothing to open it with
  EXPECT_EQ(notOpened, (std::vector<std::string>{"javascript:alert(1)", "https://example.com/"}));
}

}  // namespace
