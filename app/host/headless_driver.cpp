#include "app/host/headless_driver.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <istream>
#include <optional>
#include <ostream>

#include "app/host/command_line.h"
#include "app/host/platform_overlay.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/png_writer.h"

namespace app {

namespace {
using nlohmann::json;

// The messages of `wait` and `frames` spell this limit out as 86400 seconds and 5184000 frames, so
// a change here has to be made there too.
constexpr long long kMaxFrames = 60LL * 60 * 60 * 24;  // one day of play per command

void Need(const std::vector<std::string>& args, std::size_t n, const char* usage) {
  if (args.size() != n) throw CommandError{std::string("usage: ") + usage};
}

json StoreJson(const qe::KvStore& store) {
  // Starts as an object so that an empty store prints {}; a null would print nothing.
  json j = json::object();
  for (const auto& e : store.Entries()) {
    switch (e.type) {
      case qe::StoreEntry::Int: j[e.key] = e.i; break;
      case qe::StoreEntry::Float: j[e.key] = std::isfinite(e.f) ? json(e.f) : json(nullptr); break;
      case qe::StoreEntry::String: j[e.key] = e.s; break;
    }
  }
  return j;
}
}  // namespace

HeadlessDriver::HeadlessDriver(GameHost& host, std::ostream& out) : m_host(host), m_out(out) {
  // Switched on here too, for a host that was built without the headless option.
  qe::Journal::Instance().SetRecording(true);
  RegisterBuiltins();
}

void HeadlessDriver::Print(const json& j) {
  // Invalid UTF-8 from the input (names, paths) is replaced, never thrown on.
  m_out << j.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
  // Flushed line by line so that a program on the other end of a pipe can read each answer before
  // it sends the next command.
  m_out.flush();
}

void HeadlessDriver::RunFrames(long long n) {
  for (long long i = 0; i < n && !m_quit; ++i) RunFrame(kFrameSeconds);
}

void HeadlessDriver::RunFrame(double seconds) {
  m_host.Step(seconds);
  if (m_host.engine().quitRequested()) {
    m_host.Quit();
    m_quit = true;
  }
}

void HeadlessDriver::Swipe(qe::Vec2 from, qe::Vec2 to, double seconds) {
  // The touch goes down in the first frame and up `seconds` later, one straight step of
  // the way per frame in between. A paused game, or an ad on screen that takes the touch,
  // gets none of it; the frames still run.
  const long long frames = std::max(1LL, std::llround(seconds / kFrameSeconds));
  const bool reachesGame = !m_host.paused() && !m_host.platformOverlay().Press(from, m_host.screen());
  qe::InputSystem& input = m_host.input();
  if (reachesGame) input.PointerDown(0, from);
  RunFrames(1);
  for (long long k = 1; k < frames && !m_quit; ++k) {
    const float f = static_cast<float>(k) / static_cast<float>(frames);
    if (reachesGame && !m_host.paused()) input.PointerMove(0, qe::Lerp(from, to, f));
    RunFrames(1);
  }
  // The touch always ends, also when a pause came meanwhile, so no finger stays down.
  if (reachesGame) input.PointerUp(0, to);
  RunFrames(1);
}

void HeadlessDriver::RegisterBuiltins() {
  GameHost& h = m_host;
  h.SetCommand("wait", [this](const std::vector<std::string>& a) -> json {
    Need(a, 1, "wait SECONDS");
    auto s = ParseNumber(a[0], 0, kMaxFrames * kFrameSeconds);
    if (!s) throw CommandError{"wait needs a number of seconds from 0 to 86400"};
    RunFrames(std::llround(*s / kFrameSeconds));
    return nullptr;
  });
  h.SetCommand("frames", [this](const std::vector<std::string>& a) -> json {
    Need(a, 1, "frames N");
    auto n = ParseInteger(a[0], 0, kMaxFrames);
    if (!n) throw CommandError{"frames needs a whole number from 0 to 5184000"};
    RunFrames(*n);
    return nullptr;
  });
  h.SetCommand("frame", [this](const std::vector<std::string>& a) -> json {
    Need(a, 1, "frame SECONDS");
    // A phone that stalls: one long frame, its physics steps and tweens caught up at once.
    // Longer frames would be cut to the engine's longest step anyway.
    const double longest = m_host.engine().time().maximumDeltaTime;
    auto s = ParseNumber(a[0], 0, longest);
    if (!s) throw CommandError{fmt::format("frame needs a number of seconds from 0 to {:.4g}", longest)};
    if (!m_quit) RunFrame(*s);
    return nullptr;
  });
  h.SetCommand("tap", [&h](const std::vector<std::string>& a) -> json {
    if (a.empty()) {
      h.Tap({h.screen().width / 2.f, h.screen().height / 2.f});
      return nullptr;
    }
    Need(a, 2, "tap [X Y]");
    auto x = ParseNumber(a[0], -1e6, 1e6), y = ParseNumber(a[1], -1e6, 1e6);
    if (!x || !y) throw CommandError{"tap needs two pixel coordinates"};
    h.Tap({static_cast<float>(*x), static_cast<float>(*y)});
    return nullptr;
  });
  h.SetCommand("swipe", [this](const std::vector<std::string>& a) -> json {
    Need(a, 5, "swipe X1 Y1 X2 Y2 SECONDS");
    std::optional<double> v[4];
    for (int i = 0; i < 4; ++i) v[i] = ParseNumber(a[i], -1e6, 1e6);
    if (!v[0] || !v[1] || !v[2] || !v[3]) throw CommandError{"swipe needs four pixel coordinates"};
    auto s = ParseNumber(a[4], 0, 60);
    if (!s) throw CommandError{"swipe needs a number of seconds from 0 to 60"};
    Swipe({static_cast<float>(*v[0]), static_cast<float>(*v[1])}, {static_cast<float>(*v[2]), static_cast<float>(*v[3])},
          *s);
    return nullptr;
  });
  h.SetCommand("click", [&h](const std::vector<std::string>& a) -> json {
    Need(a, 1, "click PATH");
    h.Click(a[0]);
    return nullptr;
  });
  h.SetCommand("key", [&h](const std::vector<std::string>& a) -> json {
    Need(a, 1, "key escape|back|left|right|up|down|space");
    // The phone's back button arrives as Escape, as on a device.
    if (a[0] == "back") {
      h.Key("escape");
      return nullptr;
    }
    static const char* keys[] = {"escape", "left", "right", "up", "down", "space"};
    for (const char* k : keys)
      if (a[0] == k) {
        h.Key(a[0]);
        return nullptr;
      }
    throw CommandError{"unknown key '" + a[0] + "'"};
  });
  h.SetCommand("pause", [&h](const std::vector<std::string>& a) -> json {
    Need(a, 0, "pause");
    h.Pause(true);
    return nullptr;
  });
  h.SetCommand("resume", [&h](const std::vector<std::string>& a) -> json {
    Need(a, 0, "resume");
    h.Pause(false);
    return nullptr;
  });
  h.SetCommand("quit", [this](const std::vector<std::string>& a) -> json {
    Need(a, 0, "quit");
    m_host.Quit();
    m_quit = true;
    return nullptr;
  });
  h.SetCommand("state", [&h](const std::vector<std::string>& a) -> json {
    Need(a, 0, "state");
    return h.State();
  });
  h.SetCommand("events", [](const std::vector<std::string>& a) -> json {
    Need(a, 0, "events");
    json list = json::array();
    std::size_t dropped = 0;
    auto entries = qe::Journal::Instance().Drain(&dropped);
    if (dropped > 0) list.push_back(json{{"kind", "dropped"}, {"count", dropped}});
    for (auto& e : entries) {
      json j{{"t", std::round(e.t * 1000) / 1000}, {"kind", e.kind}};
      if (e.fields.is_object())
        for (auto& [k, v] : e.fields.items()) j[k] = v;
      list.push_back(std::move(j));
    }
    return list;
  });
  h.SetCommand("store", [&h](const std::vector<std::string>& a) -> json {
    Need(a, 0, "store");
    return StoreJson(h.store());
  });
  h.SetCommand("find", [&h](const std::vector<std::string>& a) -> json {
    Need(a, 1, "find PATH");
    qe::GameObject* o = h.engine().FindIncludingInactive(a[0]);
    if (!o) throw CommandError{"no object at '" + a[0] + "'"};
    return h.Inspect(*o);
  });
  h.SetCommand("resize", [&h](const std::vector<std::string>& a) -> json {
    Need(a, 2, "resize WIDTH HEIGHT");
    // The window or page changed shape, as a turned phone or a dragged window edge does:
    // the game sees the new size from the next frame on.
    const auto w = ParseInteger(a[0], 16, 16384), ht = ParseInteger(a[1], 16, 16384);
    if (!w || !ht) throw CommandError{"resize needs a width and a height, each from 16 to 16384 pixels"};
    h.SetScreen(static_cast<int>(*w), static_cast<int>(*ht));
    return nullptr;
  });
  h.SetCommand("screenshot", [&h](const std::vector<std::string>& a) -> json {
    Need(a, 1, "screenshot FILE");
    // A NUL would end the name early and write somewhere else than asked.
    if (a[0].find('\0') != std::string::npos) throw CommandError{"the file name holds a NUL byte"};
    const qe::Image img = h.RenderOffscreen();
    if (!qe::WritePng(img, a[0])) throw CommandError{"could not write '" + a[0] + "'"};
    return nullptr;
  });
  for (const char* pending : {"play", "language", "text", "level", "table"}) {
    const std::string name = pending;
    if (h.FindCommand(name)) continue;  // the game installed it
    h.SetCommand(name, [name](const std::vector<std::string>&) -> json {
      throw CommandError{"'" + name + "' is not available in this build yet"};
    });
  }
}

bool HeadlessDriver::Execute(std::string_view line) {
  // Run has already turned away longer lines; this covers callers that pass a line in directly.
  if (line.size() > kMaxLineBytes) {
    Print(json{{"error", "line longer than 65536 bytes refused"}});
    m_failed = true;
    return false;
  }
  const std::vector<std::string> words = SplitCommand(line);
  // A blank line or a pure comment succeeds and prints nothing.
  if (words.empty()) return true;
  try {
    const CommandHandler* handler = m_host.FindCommand(words[0]);
    if (!handler) throw CommandError{"unknown command '" + words[0] + "'"};
    // The answer is printed only after the handler returns, so one that throws gives just the
    // error line.
    json out = (*handler)(std::vector<std::string>(words.begin() + 1, words.end()));
    if (!out.is_null()) Print(out);
    return true;
  } catch (const CommandError& e) {
    Print(json{{"error", e.message}});
  } catch (const std::exception& e) {
    // A fault inside the game while running a command: report it and go on.
    qe::LogError("Driver command '{}' failed: {}", words[0], e.what());
    Print(json{{"error", std::string("command failed: ") + e.what()}});
  }
  // Both catch blocks end up here. The flag is not reset, so one failed command decides the exit
  // code however many succeed after it.
  m_failed = true;
  return false;
}

namespace {
/// Reads one line of at most `limit` bytes into `line`. A longer line is read to its end
/// and thrown away without being kept: `tooLong` is set and `line` left empty.
bool ReadBoundedLine(std::istream& in, std::string& line, std::size_t limit, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* buf = in.rdbuf();
  if (!buf || !in.good()) return false;
  bool any = false;
  for (;;) {
    int c = std::char_traits<char>::eof();
    try {
      c = buf->sbumpc();
    } catch (const std::exception&) {  // a read error of the stream (a file buffer throws it)
      in.setstate(std::ios::badbit);
      return any;
    }
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      return any;
    }
    any = true;
    if (c == '\n') return true;
    if (tooLong) continue;
    if (line.size() >= limit) {
      tooLong = true;
      line.clear();
      line.shrink_to_fit();
      continue;
    }
    line.push_back(static_cast<char>(c));
  }
}
}  // namespace

int HeadlessDriver::Run(std::istream& in) {
  std::string line;
  bool tooLong = false;
  while (!m_quit && ReadBoundedLine(in, line, kMaxLineBytes, tooLong)) {
    if (tooLong) {
      Print(json{{"error", "line longer than 65536 bytes refused"}});
      m_failed = true;
      continue;
    }
    // The result can be ignored because Execute records a failure in m_failed.
    Execute(line);
  }
  // At the end of input the application quits as at `quit`, keeping the progress; either
  // way the exit code tells whether every command was carried out.
  if (!m_quit) m_host.Quit();
  return m_failed ? 2 : 0;
}

}  // namespace app
