// A runtime with helpers to place bodies and colliders, and a listener that records callbacks.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision_listener.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace Engine::Testing {

// Logs each contact callback in the order it arrives, so tests can check counts as well as the
// first and last event. Names are stored as strings at callback time, so entries stay readable
// after the other node is destroyed.
class ContactRecorder final : public Component, public ICollisionListener {
 public:
  struct Entry {
    std::string what;  // "collision enter", "trigger exit", ...
    // Name of the node that holds the other collider, which for a child collider is the child and
    // not the node with the body.
    std::string other;
    // Stays empty for trigger events, which are given a collider and no contact points.
    std::vector<ContactPoint2D> contacts;
  };
  std::vector<Entry> entries;

  // Matches the whole label exactly, as written in the callbacks below.
  int Count(const std::string& what) const {
    int n = 0;
    for (const Entry& e : entries) n += e.what == what ? 1 : 0;
    return n;
  }
  // The pointer leads into entries, so a callback recorded later may invalidate it. Read it before
  // running more frames. Null means no such event was logged.
  const Entry* First(const std::string& what) const {
    for (const Entry& e : entries) {
      if (e.what == what) return &e;
    }
    return nullptr;
  }

  void OnCollisionEnter2D(const Collision2D& c) override { Record("collision enter", c); }
  void OnCollisionStay2D(const Collision2D& c) override { Record("collision stay", c); }
  void OnCollisionExit2D(const Collision2D& c) override { Record("collision exit", c); }
  void OnTriggerEnter2D(Collider2D* other) override { RecordTrigger("trigger enter", other); }
  void OnTriggerStay2D(Collider2D* other) override { RecordTrigger("trigger stay", other); }
  void OnTriggerExit2D(Collider2D* other) override { RecordTrigger("trigger exit", other); }

 private:
  void Record(const std::string& what, const Collision2D& c) {
    entries.push_back({what, c.collider->GetNode()->Name(), c.contacts});
  }
  void RecordTrigger(const std::string& what, Collider2D* other) {
    entries.push_back({what, other->GetNode()->Name(), {}});
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;  // one frame = one physics step

  // Layer names are static and outlive the runtime, so names set by one test would otherwise still
  // be there in the next.
  ~PhysicsTest() override { PhysicsLayers::ResetNames(); }

  PhysicsWorld2D& World() { return PhysicsWorld2D::Of(runtime); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.RunFrame(kStep);
  }

  // The position is set after parenting and is in world space: a child placed at {0, -20} sits
  // there wherever its parent is.
  static Node* Place(const std::string& name, Vec2 position, Node* parent = nullptr) {
    Node* node = Node::Create(name, parent);
    node->Transform().SetPosition(position);
    return node;
  }
  // Has no rigidbody, so it stays put. Tests that need it to move add a Rigidbody2D afterwards.
  static Node* StaticBox(const std::string& name, Vec2 position, Vec2 size, Node* parent = nullptr) {
    Node* node = Place(name, position, parent);
    node->AddComponent<BoxCollider2D>()->SetSize(size);
    return node;
  }
  // The body keeps its default type, dynamic, and its default mass of 1, so the ball falls from
  // the first frame unless gravity is turned off.
  static Node* Ball(const std::string& name, Vec2 position, float radius) {
    Node* node = Place(name, position);
    node->AddComponent<CircleCollider2D>()->SetRadius(radius);
    node->AddComponent<Rigidbody2D>();
    return node;
  }

  Runtime runtime;
};

}  // namespace Engine::Testing
