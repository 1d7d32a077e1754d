#pragma once
// The web page of a store address: where no store app takes `market://` or
// `itms-apps://` addresses (a desktop, a browser), the same page opens on the store's
// site instead.
#include <optional>
#include <string>
#include <string_view>

namespace qe {

/// `market://details?id=X` → `https://play.google.com/store/apps/details?id=X`,
/// `market://search?q=Q` → `https://play.google.com/store/search?q=Q`,
/// `itms-apps://H/P` → `https://H/P`; nullopt for any other address.
std::optional<std::string> StoreWebAddress(std::string_view address);

}  // namespace qe
