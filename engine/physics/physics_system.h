#pragma once
// The 2D physics: finds contacts between circle colliders by swept tests over every
// physics step, so a fast collider never passes through another unnoticed, and sends
// the contact notices; answers overlap and cast queries.
//
// Each step every registered collider's world centre is taken now and compared with the
// previous step (a newly registered collider starts where it is). The centre's path is
// the straight segment between the two, or an arc when the frame carrying it turned
// (a dot on a turning ring). Two colliders touch when their circles overlap at any time
// of the step. Touching pairs get Enter once, Stay on every later step and Exit on the
// first step they no longer touch; triggers get OnTrigger*2D, other pairs OnCollision*2D.
// Both objects are told, each with the other collider, through every enabled component
// of the collider's own object.
//
// A collider switched off (disabled, or its object deactivated) ends its contacts: both
// sides get Exit at the next step (an inactive object's components are not told). A
// collider being destroyed ends its contacts without notices, and its object gets no
// more notices from the moment Destroy is called.
// Two static colliders (no kinematic body) that both stayed put never start touching.
#include <cstdint>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/physics/cast_hit_2d.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/swept_path.h"

namespace qe {

class Engine;
class GameObject;
class Transform;

class PhysicsSystem final : public EngineSystem {
 public:
  PhysicsSystem();
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;
  ~PhysicsSystem() override;

  void OnPhysicsStep(Engine& engine, float dt) override;
  void OnObjectDestroyed(Engine& engine, GameObject& obj) override;

  /// Registers the enabled colliders of active objects that were switched on before this
  /// system was added; the first step does it by itself.
  void AdoptColliders(Engine& engine);

  // ---- Queries, on the registered colliders at their positions now.
  /// The collider that overlaps the circle most deeply (the first registered among equals),
  /// or null. Touching edges count.
  Collider2D* OverlapCircle(Vec2 centre, float radius, const Collider2D* ignore = nullptr,
                            bool hitTriggers = true) const;
  /// Every collider that overlaps the circle, in registration order.
  std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, const Collider2D* ignore = nullptr,
                                            bool hitTriggers = true) const;
  /// Moves a circle of `radius` from `from` to `to` and reports the first collider it meets.
  CastHit2D CircleCast(Vec2 from, Vec2 to, float radius, const Collider2D* ignore = nullptr,
                       bool hitTriggers = true) const;
  /// The two colliders were touching at the latest step.
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;

  int colliderCount() const { return static_cast<int>(m_proxies.size()); }
  int contactCount() const { return static_cast<int>(m_contacts.size()); }

 private:
  friend class Collider2D;

  struct Proxy {
    Collider2D* collider = nullptr;
    std::uint32_t serial = 0;
    bool seen = false;          ///< has a previous position
    bool simulated = false;     ///< takes part in this step's contacts
    bool kinematic = false;     ///< carried by an enabled kinematic body
    bool moved = false;         ///< centre or radius changed during this step
    std::uint64_t bodyCheck = 0;  ///< Rigidbody2D::changeCount() when `kinematic` was read
    Vec2 prevCentre;
    float prevRadius = 0;
    double prevTurn = 0;                 ///< unwrapped world angle (degrees) of the frame carrying the centre
    const Transform* prevFrame = nullptr;
    SweptPath path;
    float radius = 0;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;  ///< bounds of the swept circle
  };
  struct Contact {
    std::uint64_t key = 0;  ///< both serials, lower one in the high half
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    bool trigger = false;
    bool live = false;      ///< still touching at this step
    float time = 0;         ///< when in this step they first touched
    Vec2 aAt, bAt;          ///< both centres then
  };
  enum class Phase : std::uint8_t { Enter, Stay, Exit };
  struct Event {
    Collider2D* a = nullptr;  ///< null once either collider went away
    Collider2D* b = nullptr;
    Phase phase = Phase::Enter;
    bool trigger = false;
    float time = 1;
    Vec2 aAt, bAt;
  };

  void Register(Collider2D& c);
  void Unregister(Collider2D& c);
  /// The collider is going away: drop every reference to it.
  void Forget(Collider2D& c);

  void UpdateProxy(Proxy& p);
  void SortByMinX();
  void FindContacts();
  Contact* FindContact(std::uint64_t key);
  const Contact* FindContact(std::uint64_t key) const;
  void Dispatch();
  /// Notifies every enabled component of `receiver`'s object; false once the event went stale.
  bool Deliver(std::size_t eventIndex, Collider2D& receiver, Collider2D& other, const Contact2D& contact);

  std::vector<Proxy> m_proxies;
  std::vector<int> m_order;        ///< proxy indices sorted by the swept bounds' minimum x
  std::vector<Contact> m_contacts; ///< sorted by key
  std::vector<Contact> m_added;
  std::vector<Event> m_events;
  std::uint32_t m_nextSerial = 0;
  bool m_adopted = false;
};

}  // namespace qe
