#pragma once
// Opening an address in the system's browser or store app. Only http, https, market://
// and itms-apps:// addresses are handed to the system; anything else (file:, javascript:,
// intent:, relative or malformed addresses) is refused and logged. Every request posts a
// `url` event {address, opened}. The check lives here so that every backend keeps it.
#include <cstddef>
#include <string>
#include <string_view>

namespace qe {

inline constexpr std::size_t kMaxUrlBytes = 2048;

/// Why `address` may not go to the system, or empty when it may.
std::string CheckUrl(std::string_view address);

struct UrlRequest {
  std::string address;
  bool opened = false;
  std::string refusal;  ///< why it was refused; empty when it passed the check
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  /// True when the address passed the check and the system took it.
  bool OpenUrl(std::string_view address);

 protected:
  /// Hands a checked address to the system; false when the system could not open it.
  virtual bool Launch(const std::string& address) = 0;
  /// Sees every request with its outcome (recorders keep them).
  virtual void Record(const UrlRequest&) {}
};

}  // namespace qe
