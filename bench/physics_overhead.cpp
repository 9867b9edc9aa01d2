// Engine physics overhead: ragdoll-shaped groups stepped through scene.frame (objects, bodies,
// transform sync, contact dispatch) against the same bodies stepped with raw Box2D, in one run.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/DataRoot.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

// One 1.85-unit stick figure: 11 parts, 10 limited hinges. Positions are of the part centres.
struct Part {
  const char* name;
  float x, y, w, h;  // h = 0: a circle of radius w
  // Index into kParts. The parent must stand earlier in the table, because both builders look up
  // bodies[p.parent] while still filling that array: LowerLegL names 3, UpperLegL, which is
  // already made.
  int parent;        // -1: none
  float ax, ay;      // the hinge, in world units
  float lo, hi;      // degrees
};
// The order matters beyond the parent links: BM_RawBox2D finds heads purely by their place in this
// table, so moving Head or adding parts after it changes the index test there.
const Part kParts[] = {
    {"Hip", 0, 1.0f, 0.3f, 0.3f, -1, 0, 0, 0, 0},
    {"Chest", 0, 1.4f, 0.35f, 0.5f, 0, 0, 1.15f, -20, 20},
    {"Head", 0, 1.78f, 0.13f, 0, 1, 0, 1.65f, -30, 30},
    {"UpperLegL", -0.08f, 0.675f, 0.12f, 0.45f, 0, -0.08f, 0.9f, -40, 40},
    {"LowerLegL", -0.08f, 0.225f, 0.1f, 0.45f, 3, -0.08f, 0.45f, -5, 60},
    {"UpperLegR", 0.08f, 0.675f, 0.12f, 0.45f, 0, 0.08f, 0.9f, -40, 40},
    {"LowerLegR", 0.08f, 0.225f, 0.1f, 0.45f, 5, 0.08f, 0.45f, -5, 60},
    {"UpperArmL", -0.25f, 1.45f, 0.1f, 0.35f, 1, -0.25f, 1.62f, -90, 90},
    {"LowerArmL", -0.25f, 1.1f, 0.08f, 0.35f, 7, -0.25f, 1.27f, -90, 5},
    {"UpperArmR", 0.25f, 1.45f, 0.1f, 0.35f, 1, 0.25f, 1.62f, -90, 90},
    {"LowerArmR", 0.25f, 1.1f, 0.08f, 0.35f, 9, 0.25f, 1.27f, -90, 5},
};
// The arms reach 0.3 units to either side of a figure's centre line, so neighbours start well
// apart.
constexpr float kSpacing = 3.0f;
// 100 steps of 0.02 s are 2 simulated seconds. Both constructors run them, so the figures' first
// drop and settling stay out of the timed loops.
constexpr int kWarmupSteps = 100;
constexpr float kStep = 0.02f;

// Given a group's index this is its centre line; given the group count it is the width the ground
// has to cover.
float groupX(int g) {
  return static_cast<float>(g) * kSpacing;
}

// ---- Through the engine ----------------------------------------------------------------------

struct EngineScene {
  hb::Scene scene;
  hb::PhysicsWorld* world;
  explicit EngineScene(int groups) {
    world = scene.addSystem(std::make_unique<hb::PhysicsWorld>());
    world->loadLayerMatrix(hb::DataRoot::find() + "/physics.json");
    world->setAllowSleeping(false);  // fighters driven by their balance never sleep
    int arena = world->layers().index("Arena"), player = world->layers().index("Player");
    hb::Object* ground = scene.create("Ground");
    ground->layer = arena;
    ground->setPosition({groupX(groups) * 0.5f, -0.5f});
    // For 7 groups the width is 21 + 20 = 41 around x = 10.5, so the ground runs from -10 to 31
    // under figures at 0 to 18. Its centre at y = -0.5 and height of 1 put the top at y = 0.
    ground->addComponent<hb::BoxCollider>()->size = {groupX(groups) + 20, 1};
    for (int g = 0; g < groups; ++g) {
      hb::Object* root = scene.create("Fighter");
      root->setPosition({groupX(g), 0});
      hb::RigidBody* bodies[std::size(kParts)] = {};
      for (size_t i = 0; i < std::size(kParts); ++i) {
        const Part& p = kParts[i];
        hb::Object* o = scene.create(p.name, root);
        o->layer = player;
        o->tag = "player";
        // Relative to the group's root, so one table serves every group.
        o->setLocalPosition({p.x, p.y, 0});
        auto* rb = o->addComponent<hb::RigidBody>();
        rb->useAutoMass = true;
        bodies[i] = rb;
        if (p.h == 0)
          o->addComponent<hb::CircleCollider>()->radius = p.w;
        else
          o->addComponent<hb::BoxCollider>()->size = {p.w, p.h};
        if (p.parent >= 0) {
          auto* h = o->addComponent<hb::HingeJoint>();
          h->connectedBody = bodies[p.parent];
          // The table gives the hinge in the figure's coordinates, the joint wants it from the
          // part's own centre. For LowerLegL that is 0.45 - 0.225 = 0.225 up, the top edge of the
          // shin.
          h->anchor = {p.ax - p.x, p.ay - p.y};
          h->useLimits = true;
          h->lowerAngle = p.lo;
          h->upperAngle = p.hi;
        }
      }
    }
    for (int i = 0; i < kWarmupSteps; ++i) scene.frame(kStep);
  }
};

void BM_Engine(benchmark::State& state) {
  EngineScene s(static_cast<int>(state.range(0)));
  for (auto _ : state) s.scene.frame(kStep);
  state.counters["bodies"] = static_cast<double>(s.world->bodyCount());
  state.counters["contacts"] = static_cast<double>(s.world->contactCount());
  float y = 0;
  // The tag is on all parts, so the name picks out the heads. Their mean height, which starts at
  // 1.78, shows whether both sides simulate figures in a similar pose; a ratio between a standing
  // and a fallen crowd would mean little.
  for (hb::Object* o : s.scene.findAllWithTag("player"))
    if (o->name == "Head") y += o->position().y;
  state.counters["headY"] = y / static_cast<float>(state.range(0));
}

// ---- Raw Box2D -------------------------------------------------------------------------------

struct RawWorld {
  b2World world{b2Vec2(0, -9.81f)};
  explicit RawWorld(int groups) {
    // Matches the engine side: sleeping bodies would make the raw steps cheaper and inflate the
    // ratio.
    world.SetAllowSleeping(false);
    b2BodyDef gd;
    gd.position.Set(groupX(groups) * 0.5f, -0.5f);
    b2Body* ground = world.CreateBody(&gd);
    b2PolygonShape gs;
    // SetAsBox takes half extents, hence the halves here and for the parts, where the engine's
    // BoxCollider gets full sizes.
    gs.SetAsBox((groupX(groups) + 20) * 0.5f, 0.5f);
    b2FixtureDef gf;
    gf.shape = &gs;
    gf.friction = 0.4f;
    gf.filter.categoryBits = 0x1;
    ground->CreateFixture(&gf);
    for (int g = 0; g < groups; ++g) {
      b2Body* bodies[std::size(kParts)] = {};
      for (size_t i = 0; i < std::size(kParts); ++i) {
        const Part& p = kParts[i];
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(groupX(g) + p.x, p.y);
        bd.angularDamping = 0.05f;
        b2Body* b = world.CreateBody(&bd);
        bodies[i] = b;
        b2FixtureDef fd;
        fd.density = 1;
        fd.friction = 0.4f;
        fd.filter.categoryBits = 0x2;  // body parts touch the ground, not each other
        // Box2D needs each fixture's mask to accept the other's category. Two parts give 0x1 & 0x2
        // = 0 and never touch, even across figures; the ground keeps its default mask, which
        // accepts all categories.
        fd.filter.maskBits = 0x1;
        b2CircleShape c;
        b2PolygonShape box;
        if (p.h == 0) {
          c.m_radius = p.w;
          fd.shape = &c;
        } else {
          box.SetAsBox(p.w * 0.5f, p.h * 0.5f);
          fd.shape = &box;
        }
        // CreateFixture clones the shape, so c and box may go out of scope after it.
        b->CreateFixture(&fd);
        if (p.parent >= 0) {
          b2RevoluteJointDef jd;
          // Initialize takes a world point and uses the bodies' current angle difference as the
          // joint's zero, so the limits count from the upright pose. It needs both bodies already
          // in place.
          jd.Initialize(bodies[p.parent], b, b2Vec2(groupX(g) + p.ax, p.ay));
          jd.enableLimit = true;
          jd.lowerAngle = p.lo * b2_pi / 180;
          jd.upperAngle = p.hi * b2_pi / 180;
          world.CreateJoint(&jd);
        }
      }
    }
    // The same 8 velocity and 3 position iterations as in the timed loop.
    for (int i = 0; i < kWarmupSteps; ++i) world.Step(kStep, 8, 3);
  }
};

void BM_RawBox2D(benchmark::State& state) {
  RawWorld w(static_cast<int>(state.range(0)));
  for (auto _ : state) w.world.Step(kStep, 8, 3);
  // Less the ground, which leaves the parts: 77 for 7 groups.
  state.counters["bodies"] = static_cast<double>(w.world.GetBodyCount() - 1);
  state.counters["contacts"] = static_cast<double>(w.world.GetContactCount());
  float y = 0;
  // Position in the body list. Within a group of 11, LowerArmR comes at 0 and Head, index 2 in the
  // table, at 10 - 2 = 8, which is 11 - 3. The ground, made first, comes last and cannot shift the
  // count.
  int i = 0;
  // Bodies are listed newest first: every group's third part is its head.
  for (b2Body* b = w.world.GetBodyList(); b; b = b->GetNext(), ++i)
    if (b->GetType() == b2_dynamicBody && (i % std::size(kParts)) == std::size(kParts) - 3)
      y += b->GetPosition().y;
  state.counters["headY"] = y / static_cast<float>(state.range(0));
}

BENCHMARK(BM_RawBox2D)->Arg(7)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Engine)->Arg(7)->Arg(50)->Unit(benchmark::kMicrosecond);

/// Keeps each benchmark's best CPU time per step (over repetitions) to print the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Keyed like "BM_Engine/7", the form main() looks up; times are in the unit set at registration,
  // microseconds.
  std::map<std::string, double> cpu;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Aggregate rows are left out: with repetitions, a standard deviation would pass for the
      // smallest time.
      if (r.run_type != Run::RT_Iteration) continue;
      // Built from function and argument alone, so suffixes such as a repetition count don't split
      // or rename the key.
      std::string name = r.run_name.function_name + "/" + r.run_name.args;
      auto it = cpu.find(name);
      double t = r.GetAdjustedCPUTime();
      if (it == cpu.end() || t < it->second) cpu[name] = t;
    }
    // The base class still prints the usual table.
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  hb::Log::setEcho(false);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // These sizes must match the Arg values registered above, or the lookup finds nothing.
  for (int n : {7, 50}) {
    auto e = reporter.cpu.find("BM_Engine/" + std::to_string(n));
    auto r = reporter.cpu.find("BM_RawBox2D/" + std::to_string(n));
    // A side left out by a command-line filter has no entry, so that size gets no ratio line.
    if (e == reporter.cpu.end() || r == reporter.cpu.end() || r->second <= 0) continue;
    std::printf(
        "%d groups: engine %.1f us, raw Box2D %.1f us per step, ratio %.3f (overhead %+.1f %%)\n",
        n, e->second, r->second, e->second / r->second, (e->second / r->second - 1) * 100);
  }
  benchmark::Shutdown();
  return 0;
}
