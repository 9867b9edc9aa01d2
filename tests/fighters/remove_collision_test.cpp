/*
 * Checks that overlapping parts under one object with RemoveCollision report no contact with each
 * other, while parts of two such objects still collide. A recorder on each part gathers the names
 * it touches during twenty steps, and the physics world is then asked about the pairs directly.
 */
#include "fighters/RemoveCollision.h"

#include <set>

#include "scenarios/ragdoll_fixture.h"

namespace ragdoll_test {

/// Notes the names of the objects whose solid contacts begin on its object.
class RagdollTouchNotes : public Component {
  HB_COMPONENT(RagdollTouchNotes)
 public:
  std::set<std::string> touched;
  // A set keeps one entry per name, so repeated contacts still count as 1.
  void onContactBegin(Collider& other) override { touched.insert(other.object().name); }
};
HB_REGISTER(RagdollTouchNotes)
void RagdollTouchNotes::describe(Describe<RagdollTouchNotes>&) {}

namespace {

class RemoveCollisionTest : public RagdollScene {};

TEST_F(RemoveCollisionTest, OwnPartsNeverTouchOtherFightersPartsDo) {
  ground();
  // Fighter A: two overlapping parts; fighter B: one part overlapping A's upper part.
  Object* a = scene.create("A");
  a->addComponent<RemoveCollision>();
  Object* a1 = box("A1", {0, 0.5f}, {1, 1}, a);
  // The centres are 0.7 apart and the boxes measure 1, so these two overlap from the start.
  Object* a2 = box("A2", {0, 1.2f}, {1, 1}, a);
  Object* b = scene.create("B");
  b->addComponent<RemoveCollision>();
  Object* b1 = box("B1", {0.3f, 1.9f}, {1, 1}, b);
  auto* n1 = a1->addComponent<RagdollTouchNotes>();
  auto* n2 = a2->addComponent<RagdollTouchNotes>();
  auto* nb = b1->addComponent<RagdollTouchNotes>();

  steps(20);
  EXPECT_EQ(n1->touched.count("A2"), 0u);
  EXPECT_EQ(n2->touched.count("A1"), 0u);
  EXPECT_EQ(n2->touched.count("B1"), 1u);
  EXPECT_EQ(nb->touched.count("A2"), 1u);
  EXPECT_EQ(n1->touched.count("Ground"), 1u);
  EXPECT_TRUE(
      physics->isIgnoringCollision(*a1->getComponent<Collider>(), *a2->getComponent<Collider>()));
  EXPECT_FALSE(
      physics->isIgnoringCollision(*a2->getComponent<Collider>(), *b1->getComponent<Collider>()));
}

}  // namespace
}  // namespace ragdoll_test
