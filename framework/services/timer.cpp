/*
 * Runs a progress value from 0 to 1 in a routine and shows it on a bar and a label. StartTimer
 * launches Tick, which adds rate times the frame's delta time at each step, draws the result and
 * finally raises onEnd. Pausing and resuming just change the shared rate while the routine keeps
 * stepping; stopping ends the routine itself.
 */
#include "framework/services/timer.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace LumoraEngine {

namespace {
std::string SecondsText(float seconds) { return fmt::format("{}", seconds); }
/// 1 / duration; a run of no length (or a broken one) ends in its first step.
float RateFor(float duration) { return duration > 0 && std::isfinite(duration) ? 1.f / duration : INFINITY; }
}  // namespace

// Running state is left out along with the callbacks: rate and remainingTime start at 0 in the
// copy.
Timer::Timer(const Timer& other)
    : ComponentOf(other),
      help(other.help),
      type(other.type),
      progressBar(other.progressBar),
      label(other.label),
      maxValue(other.maxValue),
      reverse(other.reverse),
      startOnAwake(other.startOnAwake),
      autoRestart(other.autoRestart),
      changeColor(other.changeColor),
      startsColor(other.startsColor),
      endsColor(other.endsColor) {}

// Redirects both references through the clone map, so a copied timer can drive the bar and label
// copied with it.
void Timer::OnCloned(const qe::CloneMap& map) {
  progressBar = map.Map(progressBar.get());
  label = map.Map(label.get());
}

Timer& Timer::NewTimer(qe::UIImage* progress, float maxValue, bool reverse) {
  qe::GameObject& obj = qe::Engine::Current().CreateGameObject("Timer");
  Timer& t = obj.AddComponent<Timer>();  // created before its fields are set: Awake finds nothing
  t.maxValue = maxValue;
  t.progressBar = progress;
  t.reverse = reverse;
  t.label.reset();
  t.onEnd.Clear();
  return t;
}

Timer& Timer::NewTimer(qe::UIImage* progress, float maxValue, qe::UIText* label, bool reverse) {
  Timer& t = NewTimer(progress, maxValue, reverse);
  t.label = label;
  return t;
}

Timer& Timer::NewTimer(qe::UIImage* progress, float maxValue, qe::UIText* label, std::function<void()> callback,
                       bool reverse) {
  Timer& t = NewTimer(progress, maxValue, label, reverse);
  if (callback) t.onEnd.Subscribe(std::move(callback));
  return t;
}

void Timer::Awake() {
  if (label) SetLabel(reverse ? SecondsText(maxValue) : "0");
  if (qe::UIImage* bar = progressBar.get()) {
    bar->type = qe::UIImage::Type::Filled;
    bar->SetFillAmount(reverse ? 1.f : 0.f);
  }
  if (startOnAwake) {
    // Subscribed before the run starts, so even a run of no length restarts. The flag is read just
    // here; changing it after Awake has no effect.
    if (autoRestart) onEnd.Subscribe([this] { RestartTimer(); }, this);
    StartTimer();
  }
}

void Timer::StartTimer() { StartRoutine(Tick()); }

void Timer::StopTimer() { StopAllRoutines(); }

void Timer::RestartTimer() {
  // The old run goes first; otherwise two Ticks would write to the same bar and label.
  StopAllRoutines();
  ResetTimer();
  StartTimer();
}

// Progress is kept and just the speed is worked out anew: half way through, with maxValue changed
// from 10 to 20, the rate is 0.05 and the rest takes 10 seconds.
void Timer::ResumeTimer() { rate = RateFor(maxValue); }

// Resets the display and remainingTime, not the progress inside a running Tick, whose next step
// draws over it.
void Timer::ResetTimer() {
  if (reverse) {
    if (qe::UIImage* bar = progressBar.get()) bar->SetFillAmount(1);
    remainingTime = maxValue;
    if (label) SetLabel(SecondsText(maxValue));
  } else {
    if (qe::UIImage* bar = progressBar.get()) bar->SetFillAmount(0);
    remainingTime = 0;
    if (label) SetLabel("0");
  }
}

void Timer::ResetTimer(float value) {
  maxValue = value;
  ResetTimer();
}

qe::Routine Timer::Tick() {
  if (changeColor) SetBarColor(startsColor);
  const float from = reverse ? 1.f : 0.f;
  const float to = reverse ? 0.f : 1.f;
  float t = 0;
  rate = RateFor(maxValue);
  for (;;) {
    // Tested before the step, so the finished bar stays up for a frame before onEnd is raised.
    if (t >= 1) {
      // onEnd may restart this timer, which stops this run: nothing of it runs after.
      onEnd.Invoke();
      co_return;
    }
    t += rate * gameObject().engine().time().deltaTime;
    // An infinite rate gives infinity, or NaN when deltaTime is 0; both count as finished.
    if (!std::isfinite(t)) t = 1;
    const float fill = from + (to - from) * std::min(t, 1.f);
    if (qe::UIImage* bar = progressBar.get()) bar->SetFillAmount(fill);
    // Fraction dropped: reversed over 10 seconds, a quarter of the way gives fill 0.75, and 7.5
    // becomes 7.
    remainingTime = std::trunc(fill * maxValue);
    // Compares progress, not fill, so a reversed bar changes colour with a quarter left.
    if (t >= kEndColorFrom && changeColor) SetBarColor(endsColor);
    if (label) {
      if (type == TimerType::ProgressBar) {
        SetLabel(fmt::format("{}%", static_cast<long long>(t * 100)));
      } else {
        SetLabel(fmt::format("{}", static_cast<long long>(remainingTime)));
      }
    }
    co_await qe::NextFrame{};
  }
}

void Timer::SetLabel(const std::string& text) {
  if (qe::UIText* l = label.get()) l->text = text;
}

void Timer::SetBarColor(const qe::Color& c) {
  if (qe::UIImage* bar = progressBar.get()) bar->color = c;
}

}  // namespace LumoraEngine
