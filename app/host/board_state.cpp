/*
 * Copies the board into the JSON object it is given, reading through the one GameManager the
 * engine finds. The helpers above AddBoardState shape single values and queue lists; nothing is
 * written back to the game. Without a manager the level entry still appears, with zeroes for its
 * first two numbers, while the game, queues, rings and flying entries are left out. The camera
 * entry depends only on there being a main camera.
 */
#include "app/host/board_state.h"

#include <cmath>

#include "engine/graphics/camera.h"
#include "engine/graphics/line_renderer.h"
#include "engine/physics/collider_2d.h"
#include "engine/store/active_store.h"
#include "game/gameplay/dot.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/ring.h"
#include "services/game_keys.h"

namespace app {

namespace {
using nlohmann::json;
using namespace Tamarow::Quennel2_Velloran;

// Rounds to steps of 1/unit: 1.23456 becomes 1.235 with the default unit and 1.23 with a unit of
// 100.
double Round(double v, double unit = 1000) { return std::round(v * unit) / unit; }

json QueueJson(const std::vector<Dot*>& queue) {
  json list = json::array();
  for (const Dot* d : queue) {
    int num = 0;
    // A missing or hidden label leaves 0, and atoi also gives 0 for text that does not begin with
    // a number.
    if (d->textNum && d->textNum->gameObject().activeSelf()) num = std::atoi(d->textNum->text.c_str());
    list.push_back({{"num", num}, {"ring", d->ringID}, {"color", d->DotSprite ? d->DotSprite->color.ToHex() : "#FFFFFF"}});
  }
  return list;
}
}  // namespace

void AddBoardState(qe::Engine& engine, json& s) {
  const qe::KvStore& store = qe::ActiveStore();
  const GameManager* gm = engine.FindObjectOfType<GameManager>();
  s["level"] = {{"requested", gm ? gm->levelDataNum : 0},
                {"folded", gm ? gm->Level() : 0},
                {"lastPlayed", store.GetInt(Tamarow::Plus::GameKeys::LastPlayed, 0)},
                {"unlocked", store.GetInt(Tamarow::Plus::GameKeys::LevelUnlocked, 0)}};
  if (gm) {
    s["game"] = {{"isGameOver", gm->isGameOver},   {"playerCanShoot", gm->playerCanShoot},
                 {"isSuccess", gm->isSuccess},     {"coreNum", gm->CoreNum},
                 {"failTime", gm->FailTime},       {"isBlackMode", gm->isBlackMode},
                 {"themeColorID", gm->ThemeColorID}, {"psNum", gm->PSNum},
                 {"rotateNum", gm->RotateNum}};
    s["queues"] = {{"bottom", QueueJson(gm->BottomDotsList)}, {"top", QueueJson(gm->TopDotsList)}};
    json rings = json::array();
    for (int k = 0; k < 4; ++k) {
      // A slot without a transform is skipped, so the array can hold fewer than four entries; find
      // a ring by its `ring` number, not by its index.
      if (!gm->Rings[k].transform) continue;
      json dots = json::array();
      for (qe::Transform* c : gm->Rings[k].transform->children()) {
        if (!c->gameObject().GetComponent<Dot>() || !c->gameObject().activeInHierarchy()) continue;
        const qe::Vec3 p = c->position();
        // Measured around the world origin, not the ring's own position. atan2 gives -180 to 180
        // degrees and the next line lifts negatives: a dot at (0, -2) comes out as -90 and is
        // reported as 270.
        double a = std::atan2(p.y, p.x) * 180.0 / 3.14159265358979323846;
        if (a < 0) a += 360;
        dots.push_back({{"angle", Round(a, 100)}, {"x", Round(p.x)}, {"y", Round(p.y)}});
      }
      const Ring* r = gm->Rings[k].ring;
      rings.push_back({{"ring", k + 1},
                       {"visible", r && r->gameObject().activeInHierarchy()},
                       {"angle", Round(gm->Rings[k].transform->eulerZ(), 100)},
                       {"color", r ? r->ringColor.ToHex() : "#FFFFFF"},
                       {"dots", dots}});
    }
    s["rings"] = rings;
    json flying = json::array();
    for (qe::Transform* holder : {gm->BottomDotsListHolder, gm->TopDotsListHolder}) {
      if (!holder) continue;
      for (qe::Transform* c : holder->children()) {
        const Dot* d = c->gameObject().GetComponent<Dot>();
        // The holders' children count as flying only while active and able to hit; the rest are
        // passed over here.
        if (!d || !c->gameObject().activeInHierarchy() || !d->canHit()) continue;
        const qe::Vec3 p = c->position();
        flying.push_back({{"ring", d->ringID}, {"x", Round(p.x)}, {"y", Round(p.y)}});
      }
    }
    s["flying"] = flying;
  }
  (void)engine;
  if (const qe::Camera* cam = qe::Camera::main()) {
    const qe::Vec3 p = cam->transform().position();
    s["camera"] = {{"x", Round(p.x)}, {"y", Round(p.y)}, {"z", Round(p.z)}, {"size", cam->orthographicSize},
                   {"background", cam->backgroundColor.ToHex()}};
  }
}

}  // namespace app
