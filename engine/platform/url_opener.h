#pragma once
// Opening an address in the system's browser or store app. Only http, https, market://
// and itms-apps:// addresses are handed to the system; anything else (file:, javascript:,
// intent:, relative or malformed addresses) is refused and logged. Every request posts a
// `url` event {address, opened}. The check lives here so that every backend keeps it.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace qe {

inline constexpr std::size_t kMaxUrlBytes = 2048;

/// Why `address` may not go to the system, or empty when it may.
std::string CheckUrl(std::string_view address);

struct UrlRequest {
  std::string address;
  bool opened = false;
  std::string refusal;  ///< why it was refused; empty when it passed the check
  std::string fallback; ///< the store's web page opened in its place, if any
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  /// True when the address passed the check and the system took it. A store address
  /// opens the store's web page where no store app takes it (or the app failed).
  bool OpenUrl(std::string_view address);
  /// Raised for every request that opened nothing (refused or failed), so the game can
  /// tell the player.
  Event<const UrlRequest&>& OnNotOpened() { return m_notOpened; }

 protected:
  /// Hands a checked address to the system; false when the system could not open it.
  virtual bool Launch(const std::string& address) = 0;
  /// Sees every request with its outcome (recorders keep them).
  virtual void Record(const UrlRequest&) {}
  /// Whether a store app takes `market://` / `itms-apps://` addresses (a phone); without
  /// one they open as the store's web page.
  virtual bool HasStoreApp() const { return false; }

 private:
  Event<const UrlRequest&> m_notOpened;
};

}  // namespace qe
