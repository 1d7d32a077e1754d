#pragma once
// Drives a fillable progress bar (and optionally a label) over a fixed duration: the
// label shows whole seconds (elapsed, or remaining when reversed) or a percentage, the
// bar changes colour from 75 % on, and onEnd is called at the end of every run.
//
//   Timer& t = Timer::NewTimer(&bar, 10, &label, [] { TimeUp(); }, /*reverse=*/true);
//   t.StartTimer();
#include <functional>

#include "engine/core/component.h"
#include "engine/core/component_ref.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace qe {
class UIImage;
class UIText;
}  // namespace qe

namespace LumoraEngine {

/// What the label shows: whole seconds (Timer) or a percentage (ProgressBar).
enum class TimerType { Timer = 0, ProgressBar = 1 };

class Timer : public qe::ComponentOf<Timer> {
 public:
  /// The share of a run from which the bar takes endsColor.
  static constexpr float kEndColorFrom = 0.75f;

  bool help = false;  ///< display flag of the authoring side; nothing reads it
  TimerType type = TimerType::Timer;
  /// Held so that a bar or label destroyed during a run is seen: the run then leaves it be.
  qe::ComponentRef<qe::UIImage> progressBar;
  qe::ComponentRef<qe::UIText> label;  ///< optional
  float maxValue = 0;           ///< seconds of one run
  /// True: the bar empties and the seconds count down.
  bool reverse = false;
  bool startOnAwake = false;
  bool autoRestart = false;  ///< with startOnAwake: restart at the end of every run
  bool changeColor = true;
  qe::Color startsColor = qe::Color::White();
  qe::Color endsColor = qe::Color::White();
  qe::Event<> onEnd;

  Timer() = default;
  /// A copy keeps the settings; callbacks belong to the original.
  Timer(const Timer& other);

  TimerType Type() const { return type; }
  void SetType(TimerType t) { type = t; }
  /// The last whole-seconds value.
  float RemainingTime() const { return remainingTime; }
  /// Progress added per second of game time (0 while paused).
  float Rate() const { return rate; }

  /// A new object "Timer" carrying a timer that is not started.
  static Timer& NewTimer(qe::UIImage* progress, float maxValue, bool reverse);
  static Timer& NewTimer(qe::UIImage* progress, float maxValue, qe::UIText* label, bool reverse);
  static Timer& NewTimer(qe::UIImage* progress, float maxValue, qe::UIText* label, std::function<void()> callback,
                         bool reverse);

  void StartTimer();
  /// Stops every run; the bar and the label stay as they are.
  void StopTimer();
  void RestartTimer();
  void PauseTimer() { rate = 0; }
  void ResumeTimer();
  void ResetTimer();
  void ResetTimer(float value);

  void Awake() override;
  void OnCloned(const qe::CloneMap& map) override;

 private:
  qe::Routine Tick();
  void SetLabel(const std::string& text);
  void SetBarColor(const qe::Color& c);

  float remainingTime = 0;
  float rate = 0;
};

}  // namespace LumoraEngine
