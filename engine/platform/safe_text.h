#pragma once
// Text that platform services echo into the event journal and the console: callers may
// hand over anything (an address typed by a player, a broken translation), and the
// journal's JSON must stay valid UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace qe {

/// `text` with every byte that is not part of valid UTF-8 replaced by U+FFFD, control
/// characters but tab written as "\xNN" (no forged log lines), cut to
/// `maxBytes` (at a character boundary, "..." appended) when longer.
std::string SafeText(std::string_view text, std::size_t maxBytes = 4096);
/// True when SafeText would give `text` back unchanged because it is printable ASCII
/// within `maxBytes`: such a text can be used as it is, without a copy.
bool IsPlainText(std::string_view text, std::size_t maxBytes = 4096);

}  // namespace qe
