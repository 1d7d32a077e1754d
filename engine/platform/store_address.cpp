/*
 * Rewrites store addresses as web addresses by swapping the prefix and keeping the rest as it
 * came. The scheme is matched in any letter case, the page name after it only in lower case.
 */
#include "engine/platform/store_address.h"

#include <algorithm>
#include <cctype>

namespace qe {

namespace {
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  // The size test keeps std::equal from reading past the end of a short address.
  return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
           // std::tolower is undefined for negative values, hence the casts.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}
}  // namespace

std::optional<std::string> StoreWebAddress(std::string_view address) {
  constexpr std::string_view market = "market://", apple = "itms-apps://";
  if (StartsWithNoCase(address, market)) {
    std::string_view rest = address.substr(market.size());
    // The store app's pages: details of one app, or a search (a maker's games).
    if (rest.substr(0, 7) == "details") return "https://play.google.com/store/apps/" + std::string(rest);
    if (rest.substr(0, 6) == "search") return "https://play.google.com/store/" + std::string(rest);
    return "https://play.google.com/store/" + std::string(rest);
  }
  // The host is already part of the address here, so only the scheme changes.
  if (StartsWithNoCase(address, apple)) return "https://" + std::string(address.substr(apple.size()));
  return std::nullopt;
}

}  // namespace qe
