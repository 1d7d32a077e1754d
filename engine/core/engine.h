#pragma once
// The engine context: owns the scene objects, the clocks, the routines and timed calls,
// the registered scene builders and the subsystems, and runs the frame loop.
// One Engine is "current" at a time (set by its constructor) so that component code can
// reach it through Engine::Current(), as game code expects of a game engine.
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace qe {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // ---- Objects
  /// A new active root object (or child of `parent`).
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  /// A template: kept out of the scene (never updated, found or drawn), copied by Instantiate.
  /// It lives as long as the engine, or, with an `owner`, until that scene object is
  /// deleted (a scene that makes templates each time it is built frees them with it).
  GameObject& CreateTemplate(std::string name, GameObject* owner = nullptr);
  /// Deep copy of an object and its subtree, components included; the copy is active
  /// if the original is (templates: if the template's own flag is set).
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
  /// Destroyed at the end of the frame (its components get OnDisable and OnDestroy then).
  void Destroy(GameObject& obj);
  void Destroy(Component& c);
  void DontDestroyOnLoad(GameObject& obj);
  bool IsAlive(const GameObject* obj) const { return obj && m_alive.count(obj) && !obj->pendingDestroy(); }
  /// Objects created and not yet destroyed (templates included), for leak checks.
  std::size_t AliveObjectCount() const { return m_alive.size(); }

  /// An active object by name, or by path "Root/Child" from a root.
  GameObject* Find(std::string_view nameOrPath) const;
  /// Like Find but also finds inactive objects.
  GameObject* FindIncludingInactive(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* r : m_roots)
      if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* r : m_roots)
      for (T* t : r->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }
  const std::vector<GameObject*>& roots() const { return m_roots; }

  // ---- Scenes
  using SceneBuilder = std::function<void(Engine&)>;
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  /// Unloads the current scene at the end of this frame and builds `name`; false if unknown.
  bool LoadScene(std::string name);
  /// Unloads and builds at once (start-up and tests).
  bool LoadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return m_sceneName; }

  // ---- Frame loop
  /// Runs one frame that lasted `unscaledDelta` seconds of real time.
  void Frame(double unscaledDelta);
  Time& time() { return m_time; }
  const Time& time() const { return m_time; }
  Random& random() { return SharedRandom(); }
  /// The application was paused or resumed (OnApplicationPause to every component).
  void NotifyPause(bool paused);
  /// The application quits (OnApplicationQuit to every component, then quitRequested is set).
  void NotifyQuit();
  /// Asks the host loop to end (the game's own quit).
  void RequestQuit() { m_quitRequested = true; }
  bool quitRequested() const { return m_quitRequested; }

  // ---- Systems
  template <typename T, typename... Args>
  T& AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    m_systemIndex[std::type_index(typeid(T))] = s.get();
    m_systems.push_back(std::move(s));
    return ref;
  }
  template <typename T>
  T* GetSystem() const {
    auto it = m_systemIndex.find(std::type_index(typeid(T)));
    if (it != m_systemIndex.end()) return static_cast<T*>(it->second);
    for (auto& s : m_systems)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // ---- Routines and timed calls (used through Component)
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines(const Component& owner);
  int RunningRoutineCount() const;
  void Invoke(Component& owner, const std::string& name, double delay, double repeat, std::function<void()> fn);
  void CancelInvoke(const Component& owner, const std::string* name);
  bool IsInvoking(const Component& owner, const std::string& name) const;
  /// A delayed call not owned by any component (kept across scene loads).
  void CallLater(double delay, bool realTime, std::function<void()> fn);
  /// The same, dropped if `guard` has expired by the time it is due. The guard lives in
  /// the record, so a small `fn` (a pointer and a number) is stored without allocating.
  void CallLater(double delay, bool realTime, std::weak_ptr<const char> guard, std::function<void()> fn);

  // ---- Internal, for GameObject and Transform
  /// Keeps the root list in step after `obj` was given a parent or lost one.
  void SyncRoot(GameObject& obj);
  void RegisterComponent(Component& c);
  void RunAwakeAndEnable(Component& c);
  void RunDisable(Component& c);

 private:
  /// A component and its registration number, which orders every list of components
  /// (an emptied entry keeps its number, so the lists stay searchable).
  struct ComponentEntry {
    std::uint64_t order = 0;
    Component* component = nullptr;
  };
  enum Phase : int { kFixedPhase = 0, kUpdatePhase = 1, kLatePhase = 2, kPhaseCount = 3 };
  struct RoutineRecord {
    RoutineId id;
    Component* owner;
    Routine::Handle handle;
    bool running = false;
    bool stopped = false;
    bool dead = false;
    long long waitFrame = 0;
    long long waitStep = 0;
    double until = 0;
  };
  struct InvokeRecord {
    Component* owner;  // null for CallLater
    std::string name;
    double due;
    double repeat;  // < 0: once
    bool realTime;
    std::function<void()> fn;
    bool cancelled = false;
    bool guarded = false;  ///< `guard` decides whether the call still runs
    std::weak_ptr<const char> guard;
  };

  /// A frame cut into `count` equal slices of `scaled` and `unscaled` seconds each.
  struct FrameSlices {
    int count = 1;
    double scaled = 0;
    double unscaled = 0;
  };
  /// Runs the systems' OnAnimate over slice `slice` (1-based) of the frame; the clocks
  /// read as at the slice's end meanwhile, and the deltas are the slice's.
  void AnimateSlice(const FrameSlices& frame, int slice);
  GameObject& NewObject(std::string name, bool isTemplate);
  GameObject& CopyTree(const GameObject& src, Transform* parent, CloneMap& map, std::vector<GameObject*>& made);
  void RunPendingStarts();
  /// The component started and is enabled: it joins the lists of the phases it overrides.
  void JoinPhases(Component& c);
  void LeavePhases(Component& c);
  /// Calls `method` on every component of the phase's list that may update.
  void RunPhase(Phase phase, void (Component::*method)());
  /// The component is going away: no list refers to it any more.
  void ForgetComponent(Component& c);
  /// Started, alive, enabled and active in the hierarchy: takes part in the update phases.
  static bool Updatable(const Component& c);
  void ResumeRoutine(RoutineRecord& r);
  void ArmWait(RoutineRecord& r);
  void ResumeRoutines(bool physicsStep);
  void RunInvokes();
  void DestroyPending();
  void DeleteObjectTree(GameObject& obj);
  /// Marks the templates that `owner` holds, and their children, for deletion.
  void FreeTemplatesOf(const GameObject& owner);
  void UnloadScene();
  void Prune();
  GameObject* FindIn(const std::vector<GameObject*>& roots, std::string_view nameOrPath, bool includeInactive) const;

  Time m_time;
  std::vector<std::unique_ptr<GameObject>> m_objects;  ///< every object, templates included
  std::vector<GameObject*> m_roots;                    ///< root objects of the scene, in creation order
  std::unordered_set<const GameObject*> m_alive;
  std::vector<ComponentEntry> m_components;  ///< every attached scene component, in creation order
  /// Per phase, the started and enabled components that override it, in creation order.
  std::vector<ComponentEntry> m_phases[kPhaseCount];
  std::uint64_t m_nextOrder = 0;
  std::uint64_t m_phaseInserts = 0;  ///< counts entries put into a phase list (their places move)
  bool m_componentHoles = false;     ///< an entry of m_components or of a phase list was emptied
  bool m_routineDied = false;
  std::vector<std::pair<const GameObject*, GameObject*>> m_ownedTemplates;  ///< (owner, template)
  std::list<RoutineRecord> m_routines;  ///< stable addresses while routines start routines
  std::vector<InvokeRecord> m_invokes;
  RoutineId m_nextRoutine = 1;
  std::map<std::string, SceneBuilder, std::less<>> m_scenes;
  std::string m_sceneName;
  std::string m_pendingScene;
  bool m_hasPendingScene = false;
  bool m_destroyPending = false;
  bool m_startsPending = false;  ///< a component was enabled since the last RunPendingStarts
  bool m_quitRequested = false;
  double m_physicsAccumulator = 0;
  std::vector<std::unique_ptr<EngineSystem>> m_systems;
  std::map<std::type_index, EngineSystem*> m_systemIndex;
  Engine* m_previous = nullptr;
  friend class GameObject;
};

}  // namespace qe
