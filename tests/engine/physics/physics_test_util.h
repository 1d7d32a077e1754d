#pragma once
// A small scene for the physics tests: an engine with a PhysicsSystem, circles on demand,
// and a component that writes down every contact notice its object receives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody_2d.h"

namespace qe::test {

/// "obj:TriggerEnter:other" lines, in the order the notices arrive.
using ContactLog = std::vector<std::string>;

class ContactRecorder : public ComponentOf<ContactRecorder> {
 public:
  explicit ContactRecorder(ContactLog* log = nullptr) : log(log) {}
  ContactLog* log;
  /// Runs after each notice is written down, with its kind ("CollisionEnter"...).
  std::function<void(const std::string& kind, Collider2D& other)> onNotice;

  Contact2D lastContact;  ///< what the latest notice said about the contact

  void OnTriggerEnter2D(Collider2D& o, const Contact2D& c) override { Note("TriggerEnter", o, c); }
  void OnTriggerStay2D(Collider2D& o, const Contact2D& c) override { Note("TriggerStay", o, c); }
  void OnTriggerExit2D(Collider2D& o, const Contact2D& c) override { Note("TriggerExit", o, c); }
  void OnCollisionEnter2D(Collider2D& o, const Contact2D& c) override { Note("CollisionEnter", o, c); }
  void OnCollisionStay2D(Collider2D& o, const Contact2D& c) override { Note("CollisionStay", o, c); }
  void OnCollisionExit2D(Collider2D& o, const Contact2D& c) override { Note("CollisionExit", o, c); }

 private:
  void Note(const std::string& kind, Collider2D& other, const Contact2D& c) {
    lastContact = c;
    if (log) log->push_back(gameObject().name() + ":" + kind + ":" + other.gameObject().name());
    if (onNotice) onNotice(kind, other);
  }
};

class PhysicsScene : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsSystem& physics = engine.AddSystem<PhysicsSystem>();
  ContactLog log;

  /// A circle with a recorder; `moving` adds a kinematic body.
  GameObject& Circle(const std::string& name, Vec2 at, float radius = 0.4f, bool moving = true,
                     Transform* parent = nullptr) {
    GameObject& o = engine.CreateGameObject(name, parent);
    o.transform().SetPosition(Vec3(at));
    o.AddComponent<CircleCollider2D>(radius);
    if (moving) o.AddComponent<Rigidbody2D>();
    o.AddComponent<ContactRecorder>(&log);
    return o;
  }
  static CircleCollider2D& Col(GameObject& o) { return *o.GetComponent<CircleCollider2D>(); }
  static ContactRecorder& Rec(GameObject& o) { return *o.GetComponent<ContactRecorder>(); }
  /// One frame of exactly one physics step.
  void Step() { engine.Frame(engine.time().fixedDeltaTime); }
  /// The notices of one step.
  ContactLog StepLog() {
    log.clear();
    Step();
    return log;
  }
};

}  // namespace qe::test
