/*
 * Turns compiler type names into readable text: the C++ ABI demangler does the decoding, and a
 * plain character scan drops the qualification.
 */
#include "framework/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace LumoraEngine::Utils {

std::string Demangle(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && out ? std::string(out.get()) : std::string(mangled);
}

std::string_view WithoutNamespaces(std::string_view fullName) {
  // The last "::" outside template brackets ends the qualification.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < fullName.size(); ++i) {
    const char c = fullName[i];
    if (c == '<' || c == '(') ++depth;
    if (c == '>' || c == ')') --depth;
    // Only depth 0 counts: "A::Pool<B::C>" sets start to 3 and gives "Pool<B::C>". The result
    // views the caller's characters.
    if (depth == 0 && c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':') start = i + 2;
  }
  return fullName.substr(start);
}

}  // namespace LumoraEngine::Utils
