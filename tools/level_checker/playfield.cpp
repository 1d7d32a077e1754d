#include "tools/level_checker/playfield.h"

#include "engine/audio/audio_system.h"
#include "engine/core/random.h"
#include "engine/graphics/graphics_system.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/tween/tween_system.h"
#include "game/gameplay/board_scene.h"
#include "game/gameplay/dot.h"
#include "game/gameplay/game_events.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_manager.h"

namespace level_checker {

using namespace Tamarow::Quennel2_Velloran;

namespace {
constexpr float kScreenWidth = 1080, kScreenHeight = 1920;
/// The engine's tolerance when it decides whether a physics step is due.
constexpr double kStepEpsilon = 1e-6;
}  // namespace

Playfield::Playfield(const Level& level, std::unique_ptr<qe::AudioDevice> audio) : m_level(level) {
  m_owned = std::make_unique<qe::Engine>();
  m_engine = m_owned.get();
  qe::Engine& e = *m_engine;
  // The systems in the order the game binary adds them (host first, then the game).
  m_input = &e.AddSystem<qe::InputSystem>();
  m_input->SetScreenSize({kScreenWidth, kScreenHeight});
  e.AddSystem<qe::GraphicsSystem>();
  e.AddSystem<qe::PhysicsSystem>();
  e.AddSystem<qe::TweenSystem>();
  // Without an audio system the sound players simply have no clips.
  if (audio) e.AddSystem<qe::AudioSystem>(std::move(audio));
  e.RegisterScene("Game", [](qe::Engine& engine) { BuildBoard(engine); });
  e.LoadSceneNow("Game");
  m_game = e.FindObjectOfType<GameManager>();
  // The level under test replaces its slot of the committed table.
  if (LevelManager* lm = LevelManager::instance) {
    const int n = m_level.levelNumber >= 1 && m_level.levelNumber <= Level::maxLevel ? m_level.levelNumber : 1;
    m_level.levelNumber = n;
    if (lm->levels.size() < static_cast<std::size_t>(n)) lm->levels.resize(static_cast<std::size_t>(n));
    lm->levels[static_cast<std::size_t>(n - 1)] = m_level;
  }
  // A first frame lets every component start, as the game's first frame does.
  Step();
}

Playfield::Playfield(qe::Engine& engine, qe::InputSystem& input, std::function<void()> step)
    : m_engine(&engine), m_step(std::move(step)), m_input(&input), m_game(GameManager::instance) {
  if (m_game) m_level = m_game->LEVEL;
}

Playfield::~Playfield() { m_owned.reset(); }

void Playfield::Start(std::uint32_t seed) {
  qe::SharedRandom().Seed(seed);
  GameEvents::OnCreateGame.Invoke(m_level.levelNumber);
}

void Playfield::Tap() {
  m_input->PointerDown(0, {kScreenWidth / 2, kScreenHeight / 2});
  m_tapPending = true;
}

void Playfield::Step() {
  if (m_step) {
    m_step();
  } else {
    m_engine->Frame(kFrameSeconds);
  }
  if (m_tapPending) {
    m_input->PointerUp(0, {kScreenWidth / 2, kScreenHeight / 2});
    m_tapPending = false;
  }
}

long long Playfield::frame() const { return m_engine->time().frameCount; }
double Playfield::simulatedSeconds() const { return m_engine->time().time; }

bool Playfield::won() const { return m_game && m_game->isSuccess; }
bool Playfield::lost() const { return m_game && m_game->isGameOver && !m_game->isSuccess; }

std::vector<bool> Playfield::StepsAhead(int frames) const {
  // The frame loop's own rule: steps of fixedDeltaTime catch up with scaled time.
  const qe::Time& t = m_engine->time();
  double time = t.time, fixed = t.fixedTime;
  const double scaled = std::min<double>(kFrameSeconds, t.maximumDeltaTime) * std::max(0.f, t.timeScale);
  std::vector<bool> out(static_cast<std::size_t>(std::max(frames, 0)), false);
  for (auto&& stepped : out) {
    time += scaled;
    while (fixed + t.fixedDeltaTime <= time + kStepEpsilon) {
      fixed += t.fixedDeltaTime;
      stepped = true;
    }
  }
  return out;
}

qe::Transform& Playfield::RingTransform(int ring) const { return *m_game->Slot(ring).transform; }

float Playfield::RingAngle(int ring) const { return RingTransform(ring).eulerZ(); }

std::vector<const Dot*> Playfield::RingDots(int ring) const {
  std::vector<const Dot*> out;
  for (qe::Transform* c : RingTransform(ring).children()) {
    const Dot* d = c->gameObject().GetComponent<Dot>();
    if (d && c->gameObject().activeInHierarchy() && d->canHit()) out.push_back(d);
  }
  return out;
}

}  // namespace level_checker
