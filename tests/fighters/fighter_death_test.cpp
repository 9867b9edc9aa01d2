#include <type_traits>

#include "engine/gfx/Animator.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/physics/HingeJoint.h"
#include "fighters/AnimationController.h"
#include "fighters/AnimationControllerEnemy.h"
#include "fighters/EnemyManager.h"
#include "fighters/PlayerManager.h"
#include "scenarios/ragdoll_fixture.h"

// How a fighter's ragdoll comes apart at death, the same for the player and for an enemy.

namespace ragdoll_test {
namespace {

struct PlayerFighter {
  using Manager = PlayerManager;
  using Reaction = AnimationController;
};
struct EnemyFighter {
  using Manager = EnemyManager;
  using Reaction = AnimationControllerEnemy;
};

template <class F>
class FighterDeathTest : public RagdollScene {
 protected:
  using Manager = typename F::Manager;
  using Reaction = typename F::Reaction;

  /// A root with its manager and two hinged, animated parts, each with a fling point set.
  void build() {
    physics->gravity = {0, 0};
    Object* root = scene.create("Fighter");
    manager = root->addComponent<Manager>();
    manager->timeTrueDeath = 10;  // the fighter outlives its parts' fade
    Object* chest = box("Chest", {0, 5}, {0.3f, 0.6f}, root);
    for (const char* name : {"Head", "UpperArm_R"}) {
      Object* o = box(name, {0, 5.6f}, {0.3f, 0.3f}, root);
      auto* h = o->addComponent<HingeJoint>();
      h->connectedBody = chest->getComponent<RigidBody>();
      hinges.push_back(h);
      anims.push_back(o->addComponent<Animator>());
      sprites.push_back(o->addComponent<SpriteRenderer>());
      auto* part = o->addComponent<Reaction>();
      part->destination = scene.create("FlingPoint");
      parts.push_back(part);
    }
    steps(1);
  }

  /// Health gone, then the first damage message from a part starts the death sequence.
  void die() {
    manager->HP = 0;
    manager->object().sendMessage("Damage", 1.0f);
  }

  Manager* manager = nullptr;
  std::vector<HingeJoint*> hinges;
  std::vector<Animator*> anims;
  std::vector<SpriteRenderer*> sprites;
  std::vector<Reaction*> parts;
};
struct FighterName {
  template <class F>
  static std::string GetName(int) {
    return std::is_same_v<F, PlayerFighter> ? "Player" : "Enemy";
  }
};
using Fighters = ::testing::Types<PlayerFighter, EnemyFighter>;
TYPED_TEST_SUITE(FighterDeathTest, Fighters, FighterName);

TYPED_TEST(FighterDeathTest, TheLimbsLetGoAndEveryPartFadesUnflung) {
  this->build();
  ASSERT_EQ(this->manager->body.size(), 2u);
  this->die();
  EXPECT_TRUE(this->manager->body.empty());
  for (HingeJoint* h : this->hinges) {
    EXPECT_FALSE(h->enabled());
    EXPECT_FLOAT_EQ(h->breakForce, 1);
    EXPECT_FLOAT_EQ(h->breakTorque, 1);
  }
  for (Animator* a : this->anims) EXPECT_FALSE(a->enabled());
  for (auto* part : this->parts) {
    EXPECT_FALSE(part->destination);  // cleared before the fling: nothing is flung
    EXPECT_EQ(part->rgb2->velocity(), (Vec2{0, 0}));
  }
  this->seconds(2.5f);  // 1.5 s into the fade
  for (SpriteRenderer* s : this->sprites) EXPECT_NEAR(s->color.a, 0.5f, 0.03f);
  this->seconds(1.6f);
  for (SpriteRenderer* s : this->sprites) EXPECT_FLOAT_EQ(s->color.a, 0);
}

}  // namespace
}  // namespace ragdoll_test
