/*
 * Counts back presses in timed windows and hands each one to a single replaceable action. The
 * frame update turns a key press into a count and an action call, then closes the window if its
 * time has passed. The ready-made actions read the count to tell a first press from a repeat. The
 * count, the window end and the action all live on the singleton instance.
 */
#include "framework/services/back_button_manager.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"
#include "framework/core/lumora.h"
#include "framework/services/toast.h"

namespace LumoraEngine {

BackButtonManager::BackButtonManager(const BackButtonManager& other)
    : Singleton(other), showText(other.showText), text(other.text), resetInterval(other.resetInterval) {}

double BackButtonManager::Now() const { return gameObject().engine().time().time; }

void BackButtonManager::RestartWindow() { time = Now() + resetInterval; }

int BackButtonManager::GetClickCount() { return Instance().backClickCount; }

void BackButtonManager::SetAction(std::function<void()> a) { Instance().action = std::move(a); }

// Press counts before it runs the action, so a first press arrives here as 1 and prompts, while a
// second arrives as 2 and quits.
void BackButtonManager::ExitStep() {
  if (GetClickCount() < 2) {
    Toast::MakeText(kQuitPrompt, Toast::LENGHT_SHORT, Position::BottomCenter);
  } else if (qe::Engine* engine = qe::Engine::CurrentOrNull()) {
    engine->RequestQuit();
  }
}

void BackButtonManager::SetActionExit(std::string_view /*message*/) {
  BackButtonManager& self = Instance();
  self.RestartWindow();
  self.action = [] { ExitStep(); };
}

void BackButtonManager::SetActionLoadLevel(std::string level, std::string message) {
  Instance().action = [level = std::move(level), message = std::move(message)] {
    if (GetClickCount() < 2) {
      Toast::MakeText(message);
      return;
    }
    BackButtonManager& self = Instance();
    // The count is cleared before the load, so the next press starts again at 1 and shows the
    // message.
    self.backClickCount = 0;
    self.RestartWindow();
    Toast::Dispose();
    Lumora::LoadLevelAfterDelay(level, 0);
  };
}

void BackButtonManager::RestartCount() {
  BackButtonManager& self = Instance();
  self.backClickCount = 0;
  self.RestartWindow();
}

void BackButtonManager::Press() {
  ++backClickCount;
  // A copy: the action may install another one.
  if (const std::function<void()> run = action) run();
}

void BackButtonManager::Awake() {
  RestartWindow();
  if (qe::UISystem* ui = gameObject().engine().GetSystem<qe::UISystem>()) {
    ui->onImmediateGui.Subscribe([this] { Draw(); }, this);
    mDrawHooked = true;
  }
}

void BackButtonManager::OnDestroy() {
  // The subscription holds a raw pointer to this object, so it has to go before the object does.
  if (mDrawHooked)
    if (qe::UISystem* ui = gameObject().engine().GetSystem<qe::UISystem>()) ui->onImmediateGui.UnsubscribeOwner(this);
}

void BackButtonManager::Update() {
  const qe::InputSystem* input = gameObject().engine().GetSystem<qe::InputSystem>();
  if (input && input->GetKeyDown(std::string(kBackKey))) Press();
  // Checked after the press, so a press in the closing frame still belongs to the old window. With
  // a 5 second window from 0, presses at 4 and 6 each count as 1.
  if (Now() > time) {
    backClickCount = 0;
    RestartWindow();
  }
}

void BackButtonManager::Draw() {
  if (!showText) return;
  const qe::UISystem* ui = gameObject().engine().GetSystem<qe::UISystem>();
  if (!ui) return;
  const qe::Vec2 screen = ui->screenSize();
  // Half the 200 unit box width is subtracted to centre it: a width of 1080 gives x = 440.
  const float x = static_cast<float>(static_cast<int>(screen.x) / 2) - 100;
  qe::UIImmediate::Box({x, screen.y - 100, 200, 30}, text);
}

}  // namespace LumoraEngine
