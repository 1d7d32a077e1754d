/*
 * Decides whether an address may leave the game, then tries to open it and reports the outcome.
 * OpenUrl runs CheckUrl first and calls the backend's Launch only when no refusal came back; store
 * addresses may get a second try as a web page. Refused, failed or opened, the request then goes
 * through the same reporting steps at the end.
 */
#include "engine/platform/url_opener.h"

#include <cctype>

#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/platform/safe_text.h"
#include "engine/platform/store_address.h"

namespace qe {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsHostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'; }

/// The authority of a web address: a host name or bracketed IPv6 literal, and an
/// optional port. User names ("user@host") are refused: they disguise the real host.
std::string CheckAuthority(std::string_view authority) {
  if (authority.empty()) return "the address names no host";
  if (authority.find('@') != std::string_view::npos) return "the address carries a user name";
  std::string_view host = authority;
  std::string_view port;
  if (host.front() == '[') {
    const std::size_t close = host.find(']');
    // A bracket closing at index 1 is "[]", a literal with nothing in it.
    if (close == std::string_view::npos || close == 1) return "the address has a malformed host";
    for (char c : host.substr(1, close - 1))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return "the address has a malformed host";
    // Only a port may follow the bracket: "[::1]:8080" closes at index 4 and leaves ":8080".
    std::string_view rest = host.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return "the address has a malformed host";
      port = rest.substr(1);
      if (port.empty()) return "the address has an empty port";
    }
  } else {
    // Splits at the first colon, so "a:1:2" yields the port "1:2", which the digit check below
    // refuses.
    if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
      port = host.substr(colon + 1);
      host = host.substr(0, colon);
      if (port.empty()) return "the address has an empty port";
    }
    if (host.empty()) return "the address names no host";
    for (char c : host)
      if (!IsHostChar(c)) return "the address has a malformed host";
    if (host.front() == '.' || host.front() == '-') return "the address has a malformed host";
  }
  // Five digits at most keep the number within 99999, so the sum below cannot overflow.
  if (port.size() > 5) return "the address has a malformed port";
  long number = 0;
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return "the address has a malformed port";
    number = number * 10 + (c - '0');
  }
  // An empty port here means none was given; a colon with nothing after it has already been
  // refused.
  if (!port.empty() && (number < 1 || number > 65535)) return "the address has a port outside 1 to 65535";
  return {};
}

}  // namespace

std::string CheckUrl(std::string_view address) {
  if (address.empty()) return "the address is empty";
  if (address.size() > kMaxUrlBytes) return "the address is longer than 2048 bytes";
  // Runs before any parsing, so the code below and the refusal texts deal with printable ASCII
  // only.
  for (char ch : address) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) return "the address contains control characters";
    if (c >= 0x80) return "the address contains characters that are not percent-encoded";
    if (std::string_view(" \"<>\\^`{|}").find(ch) != std::string_view::npos)
      return "the address contains characters that are not allowed in addresses";
  }
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0) return "the address is relative";
  const std::string scheme = Lower(address.substr(0, colon));
  for (char c : scheme)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return "the address is relative";
  const bool web = scheme == "http" || scheme == "https";
  const bool store = scheme == "market" || scheme == "itms-apps";
  if (!web && !store) return "the scheme '" + scheme + "' is not allowed";
  std::string_view rest = address.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return "the address does not start with " + scheme + "://";
  rest.remove_prefix(2);
  // Store addresses name their host too ("market://details?...", "itms-apps://apps..."):
  // "itms-apps:///etc/passwd" names none.
  if (!web && rest.empty()) return "the address names no page";
  return CheckAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

bool UrlOpener::OpenUrl(std::string_view address) {
  UrlRequest request{std::string(address), false, CheckUrl(address)};
  // For logs and events only; Launch gets the full address.
  const std::string shown = SafeText(address, 300);
  if (!request.refusal.empty()) {
    LogWarning("OpenUrl refused '{}': {}", shown, request.refusal);
  } else {
    const std::optional<std::string> web = StoreWebAddress(request.address);
    // An ordinary web address has no store form and goes straight to Launch. A store address does
    // so only where a store app exists.
    const bool viaApp = !web || HasStoreApp();
    if (viaApp) request.opened = Launch(request.address);
    // Reached with a store address when there is no store app or its launch failed; a failed web
    // address gets no second try.
    if (!request.opened && web) {
      request.fallback = *web;
      request.opened = Launch(*web);
    }
    if (!request.opened) LogWarning("OpenUrl: the system could not open '{}'", shown);
  }
  // The JSON library throws when it serialises invalid UTF-8, so addresses enter the event through
  // SafeText.
  nlohmann::json fields{{"address", shown}, {"opened", request.opened}};
  if (!request.refusal.empty()) fields["reason"] = request.refusal;
  if (!request.fallback.empty()) fields["openedAs"] = SafeText(request.fallback, 300);
  PostEvent("url", std::move(fields));
  Record(request);
  // Comes last, so handlers run after the event is posted and the request recorded. The request is
  // a local: a handler that needs it later must copy it.
  if (!request.opened) m_notOpened.Invoke(request);
  return request.opened;
}

}  // namespace qe
