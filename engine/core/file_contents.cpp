/*
 * Reads a whole file into a string and turns each refusal into a false or empty result with a
 * reason in `error`. ReadFileContents first has IsRegularInputFile check the path, then compares
 * the reported size with the limit, then reads in chunks and counts again.
 */
#include "engine/core/file_contents.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>

namespace qe {

bool IsRegularInputFile(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  // Tested before `ec`, because a missing path may set `ec` as well and would then get the vaguer
  // message.
  if (status.type() == std::filesystem::file_type::not_found) {
    error = "does not exist";
    return false;
  }
  if (ec) {
    error = "cannot be looked at: " + ec.message();
    return false;
  }
  if (status.type() == std::filesystem::file_type::directory) {
    error = "is a folder";
    return false;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    error = "is not a regular file";
    return false;
  }
  return true;
}

std::optional<std::string> ReadFileContents(const std::filesystem::path& path, std::string& error,
                                            std::uintmax_t maxBytes) {
  if (!IsRegularInputFile(path, error)) return std::nullopt;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // Only an early refusal: if the size cannot be had, the loop below still enforces the limit.
  if (!ec && size > maxBytes) {
    error = "is larger than " + std::to_string(maxBytes) + " bytes";
    return std::nullopt;
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::string("cannot be opened: ") + (errno ? std::strerror(errno) : "unknown reason");
    return std::nullopt;
  }
  // istream::read turns a failed read into badbit (the stream buffer itself may throw).
  std::string bytes;
  try {
    char chunk[64 * 1024];
    // The last, short chunk fails the read but still has a gcount: 100,000 bytes arrive as 65,536
    // and then 34,464.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
      if (bytes.size() + static_cast<std::size_t>(in.gcount()) > maxBytes) {
        error = "is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
      }
      bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
      if (!in) break;
    }
  } catch (const std::bad_alloc&) {
    error = "is too large to read into memory";
    return std::nullopt;
  } catch (const std::exception& e) {
    error = std::string("cannot be read: ") + e.what();
    return std::nullopt;
  }
  // End of file also stops the loop; only badbit means the bytes are incomplete.
  if (in.bad()) {
    error = "cannot be read";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace qe
