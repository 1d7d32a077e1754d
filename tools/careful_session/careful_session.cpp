/*
 * Plays a headless session of the real game with the careful player and can report store saves as
 * JSON lines to a file descriptor. RunSession sets up the host, applies the chosen settings
 * through driver commands, then loops: wait for a board, let PlayGame play it, give the callback a
 * chance to stop. The save observer works alongside this, turning each notice into one line
 * through EntryJson and WriteAll.
 */
#include "tools/careful_session/careful_session.h"

#include <unistd.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/host/game_host.h"
#include "app/host/game_setup.h"
#include "app/host/headless_driver.h"
#include "engine/core/log.h"
#include "engine/store/kv_store.h"
#include "game/gameplay/game_manager.h"
#include "tools/level_checker/careful_player.h"
#include "tools/level_checker/playfield.h"

namespace careful_session {
namespace {
using nlohmann::json;
using Tamarow::Quennel2_Velloran::GameManager;

// Keeps the type beside the value, so an int 3 becomes {"t":"int","v":3} and can be told from a
// float 3. A deleted entry becomes null, which still shows that the key was part of the save.
json EntryJson(const qe::StoreEntry& e) {
  if (e.deleted) return nullptr;
  switch (e.type) {
    case qe::StoreEntry::Int: return {{"t", "int"}, {"v", e.i}};
    case qe::StoreEntry::Float: return {{"t", "float"}, {"v", static_cast<double>(e.f)}};
    case qe::StoreEntry::String: return {{"t", "string"}, {"v", e.s}};
  }
  return nullptr;
}

// write may take only part of the text, so the loop goes on from the first unsent byte. On failure
// _exit ends the process at once, without running destructors or exit handlers.
void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) _exit(3);  // the parent is gone
    done += static_cast<std::size_t>(n);
  }
}

/// A game on the board that the player may start on: built, not over.
bool GameReady() {
  const GameManager* gm = GameManager::instance;
  // Dots in either list are enough; a board with both lists empty counts as not ready.
  return gm && !gm->isGameOver && !(gm->BottomDotsList.empty() && gm->TopDotsList.empty());
}
}  // namespace

// A negative maxGames sets no limit, and a negative reportFd turns reporting off. Returns the
// number of games played, stuck ones included.
int RunSession(const SessionOptions& o, int reportFd, int maxGames, const BetweenGames& between) {
  qe::SetLogToStderr(false);
  app::HostOptions ho;
  ho.headless = true;
  ho.dataDir = o.dataDir;
  ho.seed = o.seed;
  ho.seedGiven = true;
  ho.deviceLanguage = "English";
  app::GameHost host(ho);
  // Set before InstallGame, so saves made during installation are reported too.
  if (reportFd >= 0) host.store().SetSaveObserver([reportFd](const qe::KvStore::SaveNotice& n) {
    json keys = json::object();
    for (const auto& e : n.entries) keys[e.key] = EntryJson(e);
    json line{{"stage", n.committed ? "committed" : "begin"}, {"clearedAll", n.clearedAll}, {"keys", keys}};
    // dump escapes line breaks inside strings, so each record stays on one line. The replace
    // handler substitutes invalid UTF-8, where the default would throw.
    WriteAll(reportFd, line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n");
  });
  app::InstallGame(host);
  std::ostringstream discard;  // answers of the commands below are not needed
  app::HeadlessDriver driver(host, discard);
  auto run = [&](const std::string& line) {
    driver.Execute(line);
    discard.str("");
  };

  run("wait 0.5");
  if (o.toggleSound) run("click buttonSoundIntro");
  if (!o.language.empty()) run("language " + o.language);
  // This switch is reached through the in-game settings window, so play has to be clicked first;
  // sound and language are set before leaving the intro.
  if (o.toggleBlack) {
    run("click buttonPlayIntro");
    run("wait 1");
    run("click SettingBtn");
    run("wait 1");
    run("click BtnBlack");
    run("click BtnCloseSetting");
    run("wait 1");
  } else {
    run("click buttonPlayIntro");
  }

  const auto step = [&] { host.Step(app::HeadlessDriver::kFrameSeconds); };
  int games = 0;
  while (maxGames < 0 || games < maxGames) {
    // Wait for the next game the flow builds; a window or a stuck board is closed and
    // the level reached is played again.
    int waited = 0;
    // Gives up after 1200 steps, so a window that blocks the flow can't hold the loop here.
    while (!GameReady() && waited < 60 * 20) {
      step();
      ++waited;
    }
    if (!GameReady()) {
      for (const char* close : {"key escape", "click BtnCloseRate", "click BtnCloseMission", "click BtnCloseUnlock",
                                "click BtnCloseSetting", "click BtnCloseLanguage", "click BtnCloseLink"})
        run(close);
      // Falls back to level 1 when nothing is stored or the value is lower. The continue skips the
      // count, as no game was played.
      run("play " + std::to_string(std::max(1, host.store().GetInt("LastPlayed", 1))));
      continue;
    }
    level_checker::Playfield field(host.engine(), host.input(), step);
    const level_checker::RunResult r = level_checker::PlayGame(field);
    ++games;
    if (r.stuck) run("play " + std::to_string(std::max(1, host.store().GetInt("LastPlayed", 1))));
    // Steps until the finished board stops counting as ready, at most 30 times; otherwise the next
    // pass could take it for a new game.
    for (int i = 0; i < 30 && GameReady(); ++i) step();  // the outcome sequence starts
    // The callback sees the live host between games; returning false ends the loop but still
    // reaches Quit.
    if (between && !between(games, host)) break;
  }
  host.Quit();
  return games;
}

}  // namespace careful_session
