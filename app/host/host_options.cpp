/*
 * Turns the command-line arguments into a HostOptions and holds the usage text. One pass runs over
 * the arguments, and each option that takes a value pulls in the argument after it. The first
 * error ends the pass with nullopt and a message for the caller. Fields whose option is not given
 * keep their defaults from the struct, and when an option is repeated the last one wins.
 */
#include "app/host/host_options.h"

#include <charconv>

namespace app {

namespace {
// Accepts only a string that is a number from end to end: from_chars takes no sign or leading
// space, and the pointer check refuses a tail, so "12a", "-1" and "" all fail. The limit is tested
// in 64 bits, so 4294967296 parses and is then refused rather than wrapping to 0.
bool ParseUint(const std::string& s, std::uint64_t max, std::uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out <= max;
}
}  // namespace

std::string HostUsage() {
  return "usage: quennel [--headless] [--script FILE] [--data-dir DIR] [--seed N] [--screen WxH] "
         "[--device-language NAME] [--content-dir DIR] [--scene framework-showcase]\n"
         "  --headless              no window and no audio device; driver commands from standard input\n"
         "  --script FILE           read the driver commands from FILE instead\n"
         "  --data-dir DIR          folder of the saved progress (default: the user's data folder)\n"
         "  --seed N                seed of the shared random generator (default 1 in headless mode)\n"
         "  --screen WxH            screen size in pixels (default 1080x1920)\n"
         "  --device-language NAME  the device language used before one is chosen (e.g. French)\n"
         "  --content-dir DIR       folder of the game's content (default: share/quennel beside the binary's folder)\n"
         "  --scene NAME            start in the scene NAME instead of the game (framework-showcase)\n"
         "  --inspect PATH[,PATH]   window mode: open the live inspector (F1) on these objects\n"
         "  --help                  print this text and exit";
}

std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& args, std::string& error) {
  HostOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves the loop's own index on to the value, so the loop does not read that value as an
    // option next. At the end of the list it leaves `out` alone and sets the error.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "missing value after " + a;
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the list still returns an error
      // instead of the help flag.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--script") {
      if (!value(o.scriptFile)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) {
        error = "--data-dir needs a folder (an empty one would quietly mean the default)";
        return std::nullopt;
      }
      o.dataDir = v;
    } else if (a == "--seed") {
      std::uint64_t n = 0;
      if (!value(v) || !ParseUint(v, 0xffffffffu, n)) {
        error = "--seed needs a whole number from 0 to 4294967295";
        return std::nullopt;
      }
      o.seed = static_cast<std::uint32_t>(n);
      // Lets a seed of 1 that was asked for be told apart from the default 1.
      o.seedGiven = true;
    } else if (a == "--screen") {
      if (!value(v)) return std::nullopt;
      const auto x = v.find('x');
      std::uint64_t w = 0, h = 0;
      // Splits at the first 'x': "800x600" gives 800 and 600, while "800x600x2" fails on the tail
      // "600x2" and "x600" on its empty width. The upper limit also keeps the casts to int below
      // in range.
      if (x == std::string::npos || !ParseUint(v.substr(0, x), 16384, w) || !ParseUint(v.substr(x + 1), 16384, h) ||
          w < 16 || h < 16) {
        error = "--screen needs WxH with each side from 16 to 16384 pixels";
        return std::nullopt;
      }
      o.screenWidth = static_cast<int>(w);
      o.screenHeight = static_cast<int>(h);
    } else if (a == "--device-language") {
      if (!value(o.deviceLanguage)) return std::nullopt;
    } else if (a == "--inspect") {
      if (!value(o.inspect)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--content-dir") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) {
        error = "--content-dir needs a folder (an empty one would quietly mean the default)";
        return std::nullopt;
      }
      o.contentDir = v;
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app
