/*
 * Holds one editor state for the whole process behind static methods. Nothing is locked, so use
 * from several threads needs outside synchronisation.
 */
#include "framework/core/editor_hooks.h"

namespace LumoraEngine {
namespace {
struct State {
  bool editor = false;
  bool playing = true;
  std::function<double()> clock;
  std::function<float()> delta;
};
// Built on first use, so static initialisers elsewhere can call in; it is never replaced, which
// keeps Clock's reference valid.
State& S() {
  static State s;
  return s;
}
}  // namespace

bool EditorHooks::IsEditor() { return S().editor; }
bool EditorHooks::IsPlaying() { return !S().editor || S().playing; }

void EditorHooks::EnterEditor(bool playing) {
  S().editor = true;
  S().playing = playing;
}

void EditorHooks::Reset() {
  State& s = S();
  s.editor = false;
  s.playing = true;
  s.clock = nullptr;
  s.delta = nullptr;
}

void EditorHooks::SetClock(std::function<double()> timeSinceStartup) { S().clock = std::move(timeSinceStartup); }
const std::function<double()>& EditorHooks::Clock() { return S().clock; }
void EditorHooks::SetDeltaTime(std::function<float()> deltaTime) { S().delta = std::move(deltaTime); }
// An empty std::function throws when called, hence the test.
float EditorHooks::DeltaTime() { return S().delta ? S().delta() : 0.f; }

}  // namespace LumoraEngine
