/*
 * Shows one text message at a time in a box at a chosen screen position. MakeText fills the shared
 * instance and schedules a hide with the engine; Draw, hooked to the UI system's immediate pass in
 * Awake, measures, places and paints the box while show is set. A scene change hides the message
 * at once and raises s_hideGeneration, which cancels the effect of hides still pending.
 */
#include "framework/services/toast.h"

#include "engine/core/engine.h"
#include "engine/core/journal.h"
#include "engine/ui/ui_system.h"
#include "framework/core/lumora.h"

namespace LumoraEngine {

std::string_view PositionName(Position p) {
  switch (p) {
    case Position::TopLeft: return "TopLeft";
    case Position::TopRight: return "TopRight";
    case Position::TopCenter: return "TopCenter";
    case Position::BottomLeft: return "BottomLeft";
    case Position::BottomRight: return "BottomRight";
    case Position::BottomCenter: return "BottomCenter";
    case Position::Center: return "Center";
    case Position::CenterLeft: return "CenterLeft";
    case Position::CenterRight: return "CenterRight";
  }
  // Reached just by a value outside the enumerators; it gets the name of the default position.
  return "BottomCenter";
}

void Toast::MakeText(std::string_view text) { MakeText(text, LENGHT_SHORT, Position::BottomCenter); }
void Toast::MakeText(std::string_view text, float duration) { MakeText(text, duration, Position::BottomCenter); }
void Toast::MakeText(std::string_view text, Position position) { MakeText(text, LENGHT_SHORT, position); }

void Toast::MakeText(std::string_view message, float duration, Position where) {
  Toast& self = Instance();
  self.show = true;
  self.text.assign(message);  // into the kept buffer: no allocation while the text fits its room
  self.mPosition = where;
  qe::PostFixedEvent("toast", {{"text", std::string_view(self.text)}, {"position", PositionName(where)}});
  // The hide step is a timed call of the engine (a routine would allocate its frame at
  // every message); a scene change drops the pending ones.
  const unsigned generation = s_hideGeneration;
  // The generation is captured by value: a hide scheduled at 4 returns early once a scene change
  // has made it 5, so it cannot remove a message shown since.
  self.gameObject().engine().CallLater(duration, false, [generation] {
    if (generation != s_hideGeneration) return;
    // The toast may be gone by the time the call fires, so the instance is looked up again instead
    // of being captured.
    if (Toast* toast = ExistingInstance()) {
      toast->show = false;
      toast->text.clear();
    }
  });
}

bool Toast::IsVisible() { return Instance().show; }

const qe::UIBoxStyle& Toast::Style() { return Instance().EnsureStyle(); }
void Toast::SetStyle(const qe::UIBoxStyle& s) { Instance().style = s; }

void Toast::Dispose() {
  if (Toast* toast = ExistingInstance()) toast->show = false;
}

// The default style is built on first need and kept; one given through SetStyle beforehand is
// returned untouched.
const qe::UIBoxStyle& Toast::EnsureStyle() {
  if (!style) {
    qe::UIBoxStyle s = qe::UIImmediate::DefaultBoxStyle();
    s.fontSize = 18;
    s.alignment = qe::TextAnchor::MiddleCenter;
    s.border = {6, 6, 6, 6};
    s.textColor = qe::Color::White();
    style = s;
  }
  return *style;
}

// Returns the box with y growing downwards from the top left corner. On a 1920 by 1080 screen, a
// 200 by 30 box at BottomCenter gets x = 960 - 100 = 860 and y = 1080 - 30 = 1050.
qe::UIRect Toast::Place(Position p, qe::Vec2 size, qe::Vec2 screen) {
  const float W = screen.x, H = screen.y, w = size.x, h = size.y;
  // The half is a whole number of pixels: a width of 1081 gives 540.
  const float halfW = static_cast<float>(static_cast<int>(W) / 2);
  const float halfH = static_cast<float>(static_cast<int>(H) / 2);
  float x = 0, y = 0;
  switch (p) {
    case Position::TopLeft: break;
    case Position::TopRight: x = W - w; break;
    case Position::TopCenter: x = halfW - w / 2; break;
    case Position::BottomLeft: y = H - h; break;
    case Position::BottomRight: x = W - w; y = H - h; break;
    case Position::BottomCenter: x = halfW - w / 2; y = H - h; break;
    case Position::Center: x = halfW - w / 2; y = halfH - h / 2; break;
    case Position::CenterLeft: y = halfH - h / 2; break;
    case Position::CenterRight: x = W - w; y = halfH - h / 2; break;
  }
  return {x, y, w, h};
}

qe::UIRect Toast::MessageBox(qe::Vec2 screen) {
  // Measured in the toast's own style, so a larger font still fits its box; the box is
  // then made 5 pixels taller.
  qe::Vec2 size = qe::UIImmediate::CalcSize(text, EnsureStyle());
  size.y += 5;
  qe::UIRect box = Place(mPosition, size, screen);
  const bool bottom = mPosition == Position::BottomLeft || mPosition == Position::BottomRight ||
                      mPosition == Position::BottomCenter;
  // Subtracting lifts the box off the bottom edge, since y grows downwards.
  if (bottom) box.y -= s_bottomInset;
  return box;
}

void Toast::Awake() {
  show = false;
  text.clear();
  // Reserved once; later clear and assign calls reuse this room.
  text.reserve(kTextRoom);
  Lumora::onSceneChanged.Subscribe(
      [] {
        // Raised before hiding, so the pending calls are already out of date.
        ++s_hideGeneration;
        Dispose();
      },
      this);
  if (qe::UISystem* ui = gameObject().engine().GetSystem<qe::UISystem>()) {
    ui->onImmediateGui.Subscribe([this] { Draw(); }, this);
    // Remembers that the hook was made, as there may be no UI system at this point.
    mDrawHooked = true;
  }
}

void Toast::OnDestroy() {
  // Both subscriptions are tied to this owner and must end with it: the draw callback captures
  // this.
  Lumora::onSceneChanged.UnsubscribeOwner(this);
  if (mDrawHooked)
    if (qe::UISystem* ui = gameObject().engine().GetSystem<qe::UISystem>()) ui->onImmediateGui.UnsubscribeOwner(this);
}

void Toast::Draw() {
  if (!show) return;
  qe::UISystem* ui = qe::UISystem::Current();
  if (!ui) return;
  // Worked out at every draw, so the box follows changes of text, style and screen size.
  position = MessageBox(ui->screenSize());
  qe::UIImmediate::Box(position, text, EnsureStyle());
}

}  // namespace LumoraEngine
