// lumora-ease: evaluates the framework's easing equations from the command line.
//   lumora-ease value TYPE FROM TO TIME   one eased float
//   lumora-ease table TYPE [FROM TO]      eleven samples, time 0 to 1
//   lumora-ease plot FILE.png             chart of all 42 types
#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/easing.h"
#include "tools/lumora_ease/plot.h"

namespace {

using LumoraEngine::Interpolations::Easing;
using LumoraEngine::Interpolations::EaseTypes;

constexpr const char* kUsage =
    "usage: lumora-ease value TYPE FROM TO TIME | table TYPE [FROM TO] | plot FILE.png"
    "  (TYPE: EaseTypes name such as QuadIn, or its number 0-41)";

// Hands back exit code 2, so a command can end with "return Usage(...)". An empty problem prints
// the usage line alone.
int Usage(std::string_view problem) {
  if (!problem.empty()) fmt::print(stderr, "lumora-ease: {}\n", problem);
  fmt::print(stderr, "{}\n", kUsage);
  return 2;
}

// Accepts a text only if all of it is a number: for "1.5x" the parse stops at the x, short of the
// end, and nothing is returned. from_chars takes no leading plus sign, so one is stripped first.
std::optional<float> ParseFloat(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float v = 0.f;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

// Tries the name first, then a whole number from 0 to one below the count of types. The range
// check must precede the cast, which would turn any number into an enum value.
std::optional<EaseTypes> ParseType(std::string_view s) {
  if (auto named = LumoraEngine::Interpolations::EaseTypesFromName(s)) return named;
  int n = -1;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
  if (n < 0 || n >= LumoraEngine::Interpolations::kEaseTypesCount) return std::nullopt;
  return static_cast<EaseTypes>(n);
}

int Value(int argc, char** argv) {
  // The count includes the program and the command, so TYPE is argv[2] and TIME is argv[5].
  if (argc != 6) return Usage("value takes TYPE FROM TO TIME");
  const auto type = ParseType(argv[2]);
  if (!type) return Usage(fmt::format("unknown ease type '{}'", argv[2]));
  const auto from = ParseFloat(argv[3]), to = ParseFloat(argv[4]), time = ParseFloat(argv[5]);
  if (!from || !to || !time) return Usage("FROM, TO and TIME must be numbers");
  // TIME is passed on as typed; values outside 0 to 1 are not clamped here.
  fmt::print("{}\n", Easing::Ease<float>(*type, *from, *to, *time));
  return 0;
}

int Table(int argc, char** argv) {
  // FROM without TO makes four arguments and is refused; without both, the range is 0 to 1.
  if (argc != 3 && argc != 5) return Usage("table takes TYPE and optionally FROM TO");
  const auto type = ParseType(argv[2]);
  if (!type) return Usage(fmt::format("unknown ease type '{}'", argv[2]));
  float from = 0.f, to = 1.f;
  if (argc == 5) {
    const auto f = ParseFloat(argv[3]), t = ParseFloat(argv[4]);
    if (!f || !t) return Usage("FROM and TO must be numbers");
    from = *f;
    to = *t;
  }
  // Dividing a whole counter makes the last time exactly 1; adding 0.1f ten times would gather
  // rounding error.
  for (int i = 0; i <= 10; ++i) {
    const float time = static_cast<float>(i) / 10.f;
    fmt::print("{}\t{}\n", time, Easing::Ease<float>(*type, from, to, time));
  }
  return 0;
}

int Plot(int argc, char** argv) {
  if (argc != 3) return Usage("plot takes FILE.png");
  const std::string path = argv[2];
  // Asks for at least one character before the ending, and compares case, so ".png" and "a.PNG"
  // are both refused.
  if (path.size() < 5 || path.substr(path.size() - 4) != ".png") return Usage("plot writes a .png file");
  std::string error;
  if (!lumora_ease::WritePlot(path, error)) {
    fmt::print(stderr, "lumora-ease: {}\n", error);
    // 1 tells a failed write from the 2 of wrong usage.
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage("");
  const std::string_view command = argv[1];
  if (command == "value") return Value(argc, argv);
  if (command == "table") return Table(argc, argv);
  if (command == "plot") return Plot(argc, argv);
  // Help that was asked for goes to stdout with exit code 0; usage after a mistake goes to stderr
  // with 2.
  if (command == "help" || command == "--help" || command == "-h") {
    fmt::print("{}\n", kUsage);
    return 0;
  }
  return Usage(fmt::format("unknown command '{}'", command));
}
