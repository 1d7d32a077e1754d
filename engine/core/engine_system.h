#pragma once
// A subsystem plugged into the frame loop (physics, tweens, input, audio, rendering...).
// Systems are a service locator: Engine::GetSystem<T>() finds one by type.
namespace qe {

class Engine;
class GameObject;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Phase 1 of a frame: read devices, dispatch UI presses.
  virtual void OnInput(Engine&) {}
  /// After every component's FixedUpdate in each physics step: simulate, report contacts.
  virtual void OnPhysicsStep(Engine&, float /*dt*/) {}
  /// After Update and routines: tweens and other per-frame animation.
  virtual void OnAnimate(Engine&) {}
  /// After LateUpdate.
  virtual void OnRender(Engine&) {}
  /// After end-of-frame destruction.
  virtual void OnFrameEnd(Engine&) {}
  /// A scene is about to be unloaded (the objects not kept across loads go away).
  virtual void OnSceneUnload(Engine&) {}
  /// An object is about to be deleted; drop every reference to it.
  virtual void OnObjectDestroyed(Engine&, GameObject&) {}
};

}  // namespace qe
