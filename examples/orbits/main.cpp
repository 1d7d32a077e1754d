// Orbits, a small game on the Lumora package. This first file is the getting-started
// page: a window, a scene object with a component, a tween and a toast.
#include "engine/core/engine.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/tween/shortcuts.h"
#include "framework/app/game_app.h"
#include "framework/services/toast.h"
#include "orbits_game.h"

// A component: turns its object a little every frame.
class Spin : public qe::ComponentOf<Spin> {
 public:
  float degreesPerSecond = 45;
  void Update() override {
    const float dt = gameObject().engine().time().deltaTime;
    transform().SetLocalEulerZ(transform().localEulerZ() + degreesPerSecond * dt);
  }
};

int main(int argc, char** argv) {
  auto options = LumoraEngine::ParseGameAppOptions(argc, argv, {.title = "Orbits"});
  if (!options) return 2;
  LumoraEngine::GameApp app(*options);  // a window, or headless with --headless
  app.StartScene("Orbits", [](qe::Engine& engine) {
    engine.CreateGameObject("Camera").AddComponent<qe::Camera>();
    qe::GameObject& star = engine.CreateGameObject("Star");
    auto& sprite = star.AddComponent<qe::SpriteRenderer>();
    sprite.shape = qe::SpriteShape::Square;
    sprite.color = qe::Color::Hex(0xFFB454);
    star.AddComponent<Spin>();
    qe::DOScale(star.transform(), 1.3f, 0.8f).SetLoops(-1, qe::LoopType::Yoyo);  // a tween
    LumoraEngine::Toast::MakeText("Hello, Lumora!");                             // a toast
    orbits::BuildGame(engine);  // the rest: planets, input, a timer, sound, two languages
  });
  return app.Run();
}
