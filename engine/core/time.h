#pragma once
// The engine clocks. Scaled time stops when timeScale is 0; unscaled time never does.

namespace qe {

struct Time {
  double time = 0;               ///< scaled seconds since start
  /// Scaled seconds of this frame (the step length inside a physics step, and a slice's
  /// length while a long frame is animated in slices of 1/60 s; see Engine::Frame).
  float deltaTime = 0;
  double unscaledTime = 0;       ///< real seconds since start, as the frame loop counts them
  float unscaledDeltaTime = 0;
  double fixedTime = 0;          ///< scaled time of the latest physics step
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.f / 3.f;  ///< caps the physics steps one frame may take
  double realtimeSinceStartup = 0;
  double timeSinceLevelLoad = 0;
  long long frameCount = 0;
  long long physicsStepCount = 0;
  int targetFrameRate = -1;      ///< -1: the platform default
  bool inFixedStep = false;
};

}  // namespace qe
