/*
 * Builds the whole gameplay scene in code: camera, managers, pools with their templates, the board
 * with its four rings, queue holders, fans and audio players. BuildBoard creates the objects in
 * order of need and then hands their addresses to the components that use them, above all the
 * GameManager, which is wired once the board pieces exist. Dots are not placed here; BoardBuilder
 * fills the rings and queues for a level later. The small helpers above it each make one kind of
 * piece. Sorting orders set there and in BuildBoard decide what covers what: fans lowest, then
 * ring lines, centre ball, dots and bursts.
 */
#include "game/gameplay/board_scene.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "game/gameplay/camera_size_manager.h"
#include "game/gameplay/color_manager.h"
#include "game/gameplay/dot.h"
#include "game/gameplay/fans_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/input_touch.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/level_table.h"
#include "game/gameplay/ring.h"
#include "game/gameplay/sound.h"
#include "game/gameplay/spawn_manager.h"
#include "services/canvas_fit.h"

namespace Tamarow::Quennel2_Velloran {

namespace {

using qe::Color;

// A calm dark board with bright, distinguishable dot colours.
const std::vector<Color> kPalette = {
    Color::Hex(0xFF6B6B),  // coral
    Color::Hex(0xFFA94D),  // orange
    Color::Hex(0xFFD43B),  // sun
    Color::Hex(0x8CE99A),  // mint
    Color::Hex(0x38D9A9),  // teal
    Color::Hex(0x4DABF7),  // sky
    Color::Hex(0x9775FA),  // violet
    Color::Hex(0xF783AC),  // pink
    Color::Hex(0xC0EB75),  // lime
};
constexpr Color kBackground = Color::Hex(0x1E2235);
constexpr Color kSuccess = Color::Hex(0x2F6F55);
constexpr Color kUnlock = Color::Hex(0x3B4FA8);
constexpr Color kFail = Color::Hex(0x7A2430);
constexpr Color kBlackMode = Color::Hex(0xE9ECF2);
// The same dark tone as the background, so numbers read well on the bright discs.
constexpr Color kLabel = Color::Hex(0x1E2235);

// The position is relative to the parent, so moving the parent carries the child along.
qe::GameObject& Child(qe::Engine& e, const char* name, qe::GameObject& parent, qe::Vec3 pos = {}) {
  auto& o = e.CreateGameObject(name, &parent.transform());
  o.transform().SetLocalPosition(pos);
  return o;
}

qe::SpriteRenderer& Disc(qe::GameObject& o, float diameter, Color c, int order) {
  auto& s = o.AddComponent<qe::SpriteRenderer>();
  s.shape = qe::SpriteShape::Disc;
  s.size = {diameter, diameter};
  s.color = c;
  s.sortingOrder = order;
  return s;
}

// The pattern the SpawnManager is given for dots. The "Dot" tag matters: BoardBuilder::DespawnAll
// finds the dots to return to the pool by it.
qe::GameObject& MakeDotTemplate(qe::Engine& e) {
  auto& t = e.CreateTemplate("Dot");
  t.SetTag("Dot");
  auto& dot = t.AddComponent<Dot>();
  dot.DotSprite = &Disc(t, BoardContent::kDotDiameter, Color::White(), 10);
  auto& label = e.CreateGameObject("Num", &t.transform());
  auto& text = label.AddComponent<qe::TextMesh>();
  text.characterSize = 0.6f;
  text.color = kLabel;
  // One above the disc's 10, so the number is drawn on top of it.
  text.sortingOrder = 11;
  dot.textNum = &text;
  // The number stays readable while the dot turns with its ring.
  label.AddComponent<Plus::DontRotate>();
  auto& col = t.AddComponent<qe::CircleCollider2D>(BoardContent::kDotDiameter / 2);
  // A trigger reports overlaps without pushing anything, and it starts switched off, so a new dot
  // touches nothing until its collider is enabled.
  col.SetIsTrigger(true);
  col.SetEnabled(false);
  // Kinematic, so that tweens and the turning rings move the dot and gravity does not.
  t.AddComponent<qe::Rigidbody2D>(qe::BodyType2D::Kinematic);
  return t;
}

qe::GameObject& MakeBurstTemplate(qe::Engine& e) {
  auto& t = e.CreateTemplate("DotsPS");
  t.SetTag("PS");
  auto& ps = t.AddComponent<qe::ParticleSystem>();
  ps.burstCount = 14;
  ps.lifetime = 0.45f;
  ps.startSpeed = 5;
  ps.startSize = 0.16f;
  ps.sortingOrder = 12;
  t.AddComponent<ParticleAutoDestruction>();
  return t;
}

/// A fan: three soft blades around a hub, turning slowly.
qe::GameObject& MakeFan(qe::Engine& e, const char* name, qe::GameObject& parent, qe::Vec3 pos, float spin) {
  auto& fan = Child(e, name, parent, pos);
  auto& hub = Disc(fan, 1.3f, Color::White(), 1);  // the first sprite: it takes the game's colour
  (void)hub;
  for (int i = 0; i < 3; ++i) {
    auto& arm = Child(e, "Blade", fan);
    // The arm sits at the hub's centre and carries the angle, 0, 120 or 240 degrees, so the blade
    // needs only an offset along it.
    arm.transform().SetLocalEulerZ(120.f * i);
    auto& blade = Child(e, "Shape", arm, {1.2f, 0, 0});
    auto& s = blade.AddComponent<qe::SpriteRenderer>();
    s.shape = qe::SpriteShape::Disc;
    // Centred 1.2 out and 2 long, the blade reaches from 0.2 to 2.2. Its inner end lies under the
    // hub, whose radius is 0.65 and whose order is one higher.
    s.size = {2.0f, 0.7f};
    s.color = Color(1, 1, 1, 0.35f);
    s.sortingOrder = 0;
  }
  fan.AddComponent<FanSpin>().degreesPerSecond = spin;
  return fan;
}

qe::GameObject& MakeQueueMarker(qe::Engine& e, const char* name, qe::GameObject& parent, float y) {
  auto& m = Child(e, name, parent, {0, y, 0});
  auto& line = m.AddComponent<qe::LineRenderer>();
  line.points = {{-1.1f, 0, 0}, {1.1f, 0, 0}};
  line.startWidth = 0.12f;
  line.color = Color(1, 1, 1, 0.35f);
  return m;
}

}  // namespace

// An empty path loads the default level table. The engine owns everything created here, so the
// references taken below serve only to connect the pieces.
void BuildBoard(qe::Engine& e, const std::string& levelTablePath) {
  // Camera.
  auto& camObj = e.CreateGameObject("Main Camera");
  auto& cam = camObj.AddComponent<qe::Camera>();
  cam.orthographicSize = 20;
  cam.backgroundColor = kBackground;
  // The same resting centre BoardBuilder fits the queues to; if the two differed, the queues would
  // be laid out for another view. The depth of -10 keeps the camera off the board's plane at 0.
  camObj.transform().SetPosition({CameraSizeManager::kRestCentre.x, CameraSizeManager::kRestCentre.y, -10});
  camObj.AddComponent<CameraSizeManager>();

  // Managers.
  auto& managers = e.CreateGameObject("GameManagers");
  auto& colors = managers.AddComponent<ColorManager>();
  colors.DotColors = kPalette;
  colors.BlackMode = kBlackMode;
  colors.BackgroundColor = kBackground;
  colors.SuccessColor = kSuccess;
  colors.UnlockColor = kUnlock;
  colors.FailColor = kFail;
  auto& levels = managers.AddComponent<LevelManager>();
  levels.levels = LoadLevelTable(levelTablePath.empty() ? DefaultLevelTablePath() : levelTablePath);
  managers.AddComponent<InputTouch>();

  // Pools and templates.
  auto& pools = e.CreateGameObject("Pools");
  // The pools for used dots and bursts are children of one object, next to the spawner that gets
  // the templates.
  auto& recover = pools.AddComponent<Recover>();
  recover.DotsPool = &Child(e, "DotsPool", pools);
  recover.PSPool = &Child(e, "PSPool", pools);
  auto& spawner = pools.AddComponent<SpawnManager>();
  spawner.DotPrefab = &MakeDotTemplate(e);
  spawner.DotsPS = &MakeBurstTemplate(e);

  // The board, centred on the origin.
  auto& core = e.CreateGameObject("CoreObjHolder");
  auto& holder = Child(e, "DotsRingHoler", core);
  // Index 0 holds ring 1, while BoardBuilder numbers its rings from 1 to 4.
  Ring* rings[4] = {};
  qe::Transform* ringTransforms[4] = {};
  for (int k = 0; k < 4; ++k) {
    const std::string name = "DotsRing" + std::to_string(k + 1);
    auto& ringObj = Child(e, name.c_str(), holder);
    ringTransforms[k] = &ringObj.transform();
    // The drawn circle: scaled so that its radius lands on the ring's entry points.
    auto& circle = Child(e, ("Ring" + std::to_string(k + 1)).c_str(), ringObj);
    const float scale = BoardContent::kEntryDistance[k] / BoardContent::kRingRadius[k];
    // Only the circle is scaled. Dots are attached to its parent, the ring object, and so keep
    // their size. A radius of 4 with an entry distance of 5 would give a scale of 1.25.
    circle.transform().SetLocalScale({scale, scale, 1});
    auto& line = circle.AddComponent<qe::LineRenderer>();
    line.loop = true;
    line.sortingOrder = 5;
    auto& ring = circle.AddComponent<Ring>();
    ring.ringLine = &line;
    ring.ThetaScale = 1.f / 180.f;  // 2 degrees a segment: a smooth circle
    ring.ringR = BoardContent::kRingRadius[k];
    ring.Re_Set_Ring();
    rings[k] = &ring;
  }
  auto& ball = Child(e, "CoreBall", core);
  // The colour is a starting value; BoardBuilder::SetColorNum replaces it for each level. Order 6
  // puts the ball above the ring lines and below the dots.
  Disc(ball, BoardContent::kCenterBallDiameter, kPalette[0], 6);
  auto& ballLabel = Child(e, "CoreNumTxt", ball);
  auto& ballText = ballLabel.AddComponent<qe::TextMesh>();
  ballText.characterSize = 2.4f;
  ballText.color = kLabel;
  ballText.sortingOrder = 7;

  auto& bottomHolder = e.CreateGameObject("BottomDotsListHolder");
  auto& topHolder = e.CreateGameObject("TopDotsListHolder");
  auto& markers = e.CreateGameObject("QueueMarkers");
  // This comes to y -12.05 and the top marker to 12.05, each 0.95 nearer the centre than 13.
  auto& bottomLine = MakeQueueMarker(e, "BottomLine", markers, -7.f - 6.f + 0.95f);
  auto& topLine = MakeQueueMarker(e, "TopLine", markers, 6.f + 7.f - 0.95f);
  auto& psParent = e.CreateGameObject("PSParent");

  // Fans around the board: decoration only, never tagged "Dot".
  auto& fansHolder = e.CreateGameObject("FansHolder");
  auto& fans = fansHolder.AddComponent<FansManager>();
  fans.FansHolder = &fansHolder;
  // They keep to the corners the queues leave free (the bottom queue runs down to the
  // right, the top one up to the left), out of the game buttons' top-right corner, and
  // inside the narrowest (20:9) and the shortest (4:3) views.
  fans.leftFanObj = &MakeFan(e, "LeftFan", fansHolder, {-8.0f, 11.8f, 0}, 14);
  // Spin signs differ between left and right, and between top and bottom, so the fans of a pair
  // turn opposite ways.
  fans.rightFanObj = &MakeFan(e, "RightFan", fansHolder, {8.3f, -12.4f, 0}, -14);
  fans.topFanObj = &MakeFan(e, "TopFan", fansHolder, {4.6f, 14.4f, 0}, -10);
  fans.bottomFanObj = &MakeFan(e, "BottomFan", fansHolder, {-6.4f, -15.0f, 0}, 10);
  // All start hidden; which ones a level uses is passed to the FansManager in BoardBuilder::Build.
  for (qe::GameObject* f : {fans.leftFanObj, fans.rightFanObj, fans.topFanObj, fans.bottomFanObj}) f->SetActive(false);

  auto& gm = managers.AddComponent<GameManager>();
  gm.CoreNumTxt = &ballText;
  gm.DotsRingHoler = &holder.transform();
  // The local arrays have four entries, so Rings must not hold more than four slots.
  for (std::size_t k = 0; k < gm.Rings.size(); ++k) {
    gm.Rings[k].transform = ringTransforms[k];
    gm.Rings[k].ring = rings[k];
  }
  gm.TopLine = &topLine;
  gm.BottomLine = &bottomLine;
  gm.CoreBall = &ball.transform();
  gm.CoreObjHolder = &core.transform();
  gm.TopDotsListHolder = &topHolder.transform();
  gm.BottomDotsListHolder = &bottomHolder.transform();
  gm.PSParent = &psParent.transform();
  // The spawner was made before this parent existed, so it gets it only now, and shares it with
  // the manager.
  spawner.PSParent = &psParent.transform();
  // Build shows a marker only when its queue has dots.
  bottomLine.SetActive(false);
  topLine.SetActive(false);

  // Audio players (they keep themselves across scene loads).
  qe::AudioSystem* audio = qe::AudioSystem::Current();
  // Without an audio system every clip is null, and the board is still built.
  auto clip = [audio](const char* path) { return audio ? audio->Clip(path) : nullptr; };
  // Fields are set before the objects wake, as a scene file would have them.
  auto& soundObj = e.CreateGameObject("Sound");
  // Kept inactive while its parts are added, so that Sound wakes with its source and clips already
  // set. The music object is handled the same way.
  soundObj.SetActive(false);
  auto& fxSource = soundObj.AddComponent<qe::AudioSource>();
  auto& sound = soundObj.AddComponent<Sound>();
  sound.audioSource = &fxSource;
  sound.shot = clip("sounds/shot.wav");
  sound.pass = clip("sounds/pass.wav");
  sound.fail = clip("sounds/fail.wav");
  auto& musicObj = e.CreateGameObject("Music");
  musicObj.SetActive(false);
  auto& musicSource = musicObj.AddComponent<qe::AudioSource>();
  musicSource.isMusic = true;
  musicSource.loop = true;
  musicSource.volume = 0.6f;
  auto& music = musicObj.AddComponent<Music>();
  music.audioSource = &musicSource;
  music.BGM = {clip("sounds/music1.ogg"), clip("sounds/music2.ogg")};
  // Drops tracks that did not load, so the list holds playable clips only; it may end up empty.
  std::erase(music.BGM, nullptr);
  // Both objects wake here, after their last field is filled.
  soundObj.SetActive(true);
  musicObj.SetActive(true);
}

}  // namespace Tamarow::Quennel2_Velloran
