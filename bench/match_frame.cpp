// The cost of one match frame and of the start. A match: Beginner level 1 of the game scene
// with the player and 2, 6, 20 or 50 armed enemies fighting (every component, routines and the
// physics step; nothing drawn), against raw Box2D stepping a copy of the same bodies, fixtures
// and joints, built by walking the match's scene once the fighters are in and given the match's
// velocities before each step. Every side runs a fixed number of frames from the same seed, so
// every machine measures the same scene; nobody in it can die, so the crowd stays whole. Frames
// are 1/50 s, one physics step each. The start: the game opening its level grid in a window and
// quitting after the first frame, beside a bare SDL program that opens the same window and
// presents once (bench/bare_window.cpp), taken in turns. The summary at the end gives the
// medians over the repetitions of each side's per-frame median, their ratios, the cost per
// fighter, the scaling exponent and the start-up ratio.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <fcntl.h>
#include <linux/perf_event.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/DataRoot.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/Storage.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "fighters/EnemyManager.h"
#include "fighters/PlayerManager.h"
#include "matches/LevelMatchSetup.h"
#include "matches/Local.h"
#include "weapons/CreateWeaponE.h"
#include "weapons/PickWeapon.h"
#include "weapons/WeaponController.h"

namespace {

constexpr float kFrame = 0.02f;
constexpr float kDeg2Rad = 3.14159265358979f / 180;

// ---- The match -------------------------------------------------------------------------------

/// Where the benchmark's saves and preferences go: a throw-away folder made by main().
std::string benchDataDir;

/// Beginner level 1 with `enemies` enemies in the arena at once, all of them and the player
/// made unkillable once they are in, so that the fight goes on for as long as the benchmark runs.
struct Match {
  hb::AssetRegistry assets;
  hb::Scene scene;
  hb::PhysicsWorld* world = nullptr;
  int armed = 0;
  int fighters = 0;

  explicit Match(int enemies) {
    if (!benchDataDir.empty()) scene.service<hb::Storage>().setFolder(benchDataDir);
    scene.random().seed(1);
    scene.addSystem(std::make_unique<hb::InputSystem>());
    world = scene.addSystem(std::make_unique<hb::PhysicsWorld>());
    world->loadLayerMatrix(hb::DataRoot::find() + "/physics.json");
    hb::SceneLoader loader(&scene, assets);
    loader.addAssetDir(hb::DataRoot::find() + "/assets");
    loader.addSceneFile(hb::DataRoot::find() + "/scenes/game.json");
    if (!loader.run().ok()) return;
    std::string why;
    hb::Local* level = hb::startLevelMatch(scene, 1, &why);
    if (!level) {
      std::fprintf(stderr, "match_frame: %s\n", why.c_str());
      return;
    }
    // Spawn points a fighter's width apart across the arena floor (walls at -15 and 15): the
    // crowd arrives side by side, as far as there is room.
    level->LocalEnemys.clear();
    for (float x = -13.5f; x <= 13.5f; x += 1.5f) {
      hb::Object* point = scene.create("BenchSpawn", &level->object());
      point->setPosition({x, 1});
      level->LocalEnemys.emplace_back(point);
    }
    level->AmoutEnemysAccepted = enemies;
    level->numberEnemysMapHave = 1000000;
    level->TimeToCheckEnemys = 0.05f;
    // Every enemy in and past its arrival second.
    for (int i = 0; i < 50 * 5 + enemies * 10; ++i) {
      scene.frame(kFrame);
      for (hb::EnemyManager* e : scene.findObjectsOfType<hb::EnemyManager>()) e->HP = 1e9f;
      if (auto* p = scene.findObjectOfType<hb::PlayerManager>()) p->HP = p->maxHP = 1e9f;
    }
    level->TimeToCheckEnemys = 1e9f;
    for (hb::EnemyManager* e : scene.findObjectsOfType<hb::EnemyManager>()) {
      ++fighters;
      if (auto* c = e->object().getComponent<hb::CreateWeaponE>(); c && c->weaponController)
        ++armed;
    }
    if (auto* p = scene.findObjectOfType<hb::PlayerManager>()) {
      ++fighters;
      auto* pick = dynamic_cast<hb::PickWeapon*>(p->pick.get());
      if (pick && pick->weaponController) ++armed;
    }
  }

  /// Fighters in the scene now.
  int count() const {
    return static_cast<int>(scene.findObjectsOfType<hb::EnemyManager>().size() +
                            scene.findObjectsOfType<hb::PlayerManager>().size());
  }
};

// ---- The same bodies in raw Box2D ------------------------------------------------------------

/// What a fixture needs for the layer filter: the same test the engine's filter makes.
struct FixtureTag {
  int layer = 0;
  int collider = 0;  // index into the ignore table
};

struct RawWorld : b2ContactFilter {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<uint32_t> rows;  // layer matrix rows
  std::unordered_set<uint64_t> ignored;
  std::vector<bool> ignores;
  std::vector<std::unique_ptr<FixtureTag>> tags;
  int velocityIterations = 8, positionIterations = 3;
  int bodies = 0, fixtures = 0, joints = 0;
  /// Each copied body beside its original, for the replay.
  std::vector<std::pair<hb::Ref<hb::RigidBody>, b2Body*>> copies;

  /// Gives every copied body its original's velocities now. Poses are not copied: moving a
  /// body by hand costs Box2D far more than the same motion does, so the copy only moves alike.
  /// A body asleep in the match sleeps in the copy too (the copy never falls asleep by itself).
  void follow() {
    for (auto& [rb, b] : copies) {
      if (!rb) continue;
      if (!rb->isAwake()) {
        if (b->IsAwake()) b->SetAwake(false);
        continue;
      }
      hb::Vec2 v = rb->velocity();
      b->SetLinearVelocity(b2Vec2(v.x, v.y));
      b->SetAngularVelocity(rb->angularVelocity() * kDeg2Rad);
    }
  }

  static uint64_t key(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | static_cast<uint32_t>(b);
  }

  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    auto* a = reinterpret_cast<const FixtureTag*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<const FixtureTag*>(fb->GetUserData().pointer);
    if (!((rows[a->layer] >> b->layer) & 1u)) return false;
    if (ignores[a->collider] && ignores[b->collider] &&
        ignored.count(key(a->collider, b->collider)))
      return false;
    return true;
  }

  /// Copies every live body, collider and joint of the match.
  explicit RawWorld(const Match& m) {
    world.SetContactFilter(this);
    // Fighters held up by their balance never rest: the copy must not fall asleep either.
    world.SetAllowSleeping(false);
    const hb::PhysicsWorld& pw = *m.world;
    world.SetGravity(b2Vec2(pw.gravity.x, pw.gravity.y));
    velocityIterations = pw.velocityIterations;
    positionIterations = pw.positionIterations;
    rows.resize(32);
    for (int a = 0; a < 32; ++a)
      for (int b = 0; b < 32; ++b)
        if (pw.layersCollide(a, b)) rows[a] |= 1u << b;

    std::unordered_map<const hb::RigidBody*, b2Body*> made;
    std::vector<hb::RigidBody*> rbs;
    std::vector<hb::Collider*> colliders;
    std::vector<hb::Joint*> jointList;
    for (hb::Component* c : m.scene.components()) {
      if (!c || !c->isActiveAndEnabled()) continue;
      if (auto* rb = dynamic_cast<hb::RigidBody*>(c); rb && rb->simulated) rbs.push_back(rb);
      if (auto* col = dynamic_cast<hb::Collider*>(c)) colliders.push_back(col);
      if (auto* j = dynamic_cast<hb::Joint*>(c); j && j->isBuilt() && !j->broken())
        jointList.push_back(j);
    }
    for (hb::RigidBody* rb : rbs) {
      b2BodyDef d;
      d.type = rb->bodyType == hb::RigidBody::BodyType::Dynamic     ? b2_dynamicBody
               : rb->bodyType == hb::RigidBody::BodyType::Kinematic ? b2_kinematicBody
                                                                    : b2_staticBody;
      hb::Vec2 p = rb->position(), v = rb->velocity();
      d.position.Set(p.x, p.y);
      d.angle = rb->rotation() * kDeg2Rad;
      d.linearVelocity.Set(v.x, v.y);
      d.angularVelocity = rb->angularVelocity() * kDeg2Rad;
      d.linearDamping = rb->linearDamping;
      d.angularDamping = rb->angularDamping;
      d.gravityScale = rb->gravityScale;
      d.fixedRotation = rb->fixedRotation;
      d.bullet = rb->bullet;
      d.allowSleep = true;
      made[rb] = world.CreateBody(&d);
      copies.emplace_back(rb, made[rb]);
      ++bodies;
    }
    // Ignored pairs, asked once of the engine.
    ignores.assign(colliders.size(), false);
    for (size_t i = 0; i < colliders.size(); ++i)
      for (size_t j = i + 1; j < colliders.size(); ++j)
        if (pw.isIgnoringCollision(*colliders[i], *colliders[j])) {
          ignored.insert(key(static_cast<int>(i), static_cast<int>(j)));
          ignores[i] = ignores[j] = true;
        }
    std::vector<hb::ColliderShape> shapes;
    for (size_t i = 0; i < colliders.size(); ++i) {
      hb::Collider* col = colliders[i];
      hb::RigidBody* rb = col->attachedBody();
      b2Body* body = nullptr;
      if (rb && made.count(rb)) {
        body = made[rb];
      } else {
        b2BodyDef d;  // a collider with no body above it: its own static body at the origin
        body = world.CreateBody(&d);
        ++bodies;
      }
      const b2Transform& bt = body->GetTransform();
      hb::Affine2 frame;
      frame.a = bt.q.c;
      frame.b = bt.q.s;
      frame.c = -bt.q.s;
      frame.d = bt.q.c;
      frame.t = {bt.p.x, bt.p.y};
      shapes.clear();
      col->buildShapes(frame.inverse() * col->object().worldMatrix(), shapes);
      for (const hb::ColliderShape& s : shapes) {
        b2CircleShape circle;
        b2PolygonShape poly;
        b2FixtureDef fd;
        if (s.kind == hb::ColliderShape::Kind::Circle) {
          circle.m_p.Set(s.center.x, s.center.y);
          circle.m_radius = s.radius;
          fd.shape = &circle;
        } else {
          b2Vec2 pts[b2_maxPolygonVertices];
          int n = std::min<int>(static_cast<int>(s.points.size()), b2_maxPolygonVertices);
          for (int k = 0; k < n; ++k) pts[k].Set(s.points[k].x, s.points[k].y);
          if (n < 3) continue;
          poly.Set(pts, n);
          fd.shape = &poly;
        }
        fd.density = col->density;
        fd.friction = col->friction;
        fd.restitution = col->bounciness;
        fd.isSensor = col->isTrigger;
        auto tag = std::make_unique<FixtureTag>();
        tag->layer = std::clamp(col->object().layer, 0, 31);
        tag->collider = static_cast<int>(i);
        fd.userData.pointer = reinterpret_cast<uintptr_t>(tag.get());
        tags.push_back(std::move(tag));
        body->CreateFixture(&fd);
        ++fixtures;
      }
    }
    // Masses as the fighters' data sets them.
    for (hb::RigidBody* rb : rbs) {
      b2Body* b = made[rb];
      if (b->GetType() != b2_dynamicBody || rb->useAutoMass) continue;
      b2MassData md;
      b->GetMassData(&md);
      if (md.mass <= 0) continue;
      float k = rb->mass / md.mass;
      md.I = (md.I - md.mass * b2Dot(md.center, md.center)) * k +
             rb->mass * b2Dot(md.center, md.center);
      md.mass = rb->mass;
      b->SetMassData(&md);
    }
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    for (hb::Joint* j : jointList) {
      hb::RigidBody* own = j->object().getComponent<hb::RigidBody>();
      if (!own || !made.count(own)) continue;
      b2Body* b = made[own];
      b2Body* a = j->connectedBody && made.count(j->connectedBody.get())
                      ? made[j->connectedBody.get()]
                      : ground;
      hb::Vec2 at = j->object().transformPoint(j->anchor);
      b2Vec2 w(at.x, at.y);
      if (auto* h = dynamic_cast<hb::HingeJoint*>(j)) {
        b2RevoluteJointDef d;
        d.bodyA = a;
        d.bodyB = b;
        d.localAnchorA = a->GetLocalPoint(w);
        d.localAnchorB = b->GetLocalPoint(w);
        d.referenceAngle = h->referenceAngle() * kDeg2Rad;
        d.collideConnected = h->enableCollision;
        d.enableLimit = h->useLimits;
        d.lowerAngle = std::min(h->lowerAngle, h->upperAngle) * kDeg2Rad;
        d.upperAngle = std::max(h->lowerAngle, h->upperAngle) * kDeg2Rad;
        d.enableMotor = h->useMotor;
        d.motorSpeed = h->motorSpeed * kDeg2Rad;
        d.maxMotorTorque = h->maxMotorTorque;
        world.CreateJoint(&d);
        ++joints;
      } else if (auto* dj = dynamic_cast<hb::DistanceJoint*>(j)) {
        b2DistanceJointDef d;
        hb::Vec2 other = j->connectedBody
                             ? j->connectedBody->object().transformPoint(j->connectedAnchor)
                             : j->connectedAnchor;
        d.bodyA = a;
        d.bodyB = b;
        d.localAnchorA = a->GetLocalPoint(b2Vec2(other.x, other.y));
        d.localAnchorB = b->GetLocalPoint(w);
        float len = std::max(dj->distance, b2_linearSlop);
        d.length = d.maxLength = len;
        d.minLength = dj->maxDistanceOnly ? 0.0f : len;
        d.collideConnected = dj->enableCollision;
        world.CreateJoint(&d);
        ++joints;
      }
    }
  }
};

// ---- Benchmarks ------------------------------------------------------------------------------

/// Timed frames in every repetition of every side; fixed, so that all machines measure the
/// same frames of the same scene.
constexpr int kFrames = 400;
constexpr int kRepetitions = 5;
/// Starts of each program in the start-up benchmark, taken in turns.
constexpr int kStarts = 15;

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

/// One value per repetition of each benchmark, so that the summary gives their median.
std::map<int, std::vector<double>> gMatchMedian, gReplayMedian, gMatchMean, gSolverMean,
    gInstructions;
std::map<int, int> gFighters, gLeft;
double gStartGame = 0, gStartBare = 0, gBotFps = 0;

double medianOf(const std::map<int, std::vector<double>>& runs, int n) {
  auto it = runs.find(n);
  return it == runs.end() ? 0 : median(it->second);
}

double micros(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

/// Instructions this thread retires in user mode, from the processor's own counter: the figure
/// that shared machines do not move. Reads 0 where the kernel allows no counters.
class InstructionCounter {
 public:
  InstructionCounter() {
    perf_event_attr a{};
    a.type = PERF_TYPE_HARDWARE;
    a.size = sizeof a;
    a.config = PERF_COUNT_HW_INSTRUCTIONS;
    a.exclude_kernel = 1;
    a.exclude_hv = 1;
    fd_ = static_cast<int>(syscall(SYS_perf_event_open, &a, 0, -1, -1, 0));
  }
  ~InstructionCounter() {
    if (fd_ >= 0) close(fd_);
  }
  InstructionCounter(const InstructionCounter&) = delete;
  InstructionCounter& operator=(const InstructionCounter&) = delete;
  bool works() const { return fd_ >= 0; }
  double read() const {
    uint64_t v = 0;
    if (fd_ < 0 || ::read(fd_, &v, sizeof v) != static_cast<ssize_t>(sizeof v)) return 0;
    return static_cast<double>(v);
  }

 private:
  int fd_ = -1;
};

void BM_MatchFrame(benchmark::State& state) {
  int enemies = static_cast<int>(state.range(0));
  Match m(enemies);
  std::vector<double> frames;
  frames.reserve(kFrames);
  double solver0 = m.world->solverSeconds();
  long steps0 = m.world->stepCount();
  InstructionCounter counter;
  double instructions0 = counter.read();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    m.scene.frame(kFrame);
    frames.push_back(micros(t0, std::chrono::steady_clock::now()));
  }
  double instructions = counter.read() - instructions0;
  double total = micros(start, std::chrono::steady_clock::now());
  double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  double med = median(frames);
  double solver = (m.world->solverSeconds() - solver0) * 1e6 / n;
  int left = m.fighters - m.count();
  gMatchMedian[enemies].push_back(med);
  gMatchMean[enemies].push_back(total / n);
  gSolverMean[enemies].push_back(solver);
  if (counter.works()) {
    gInstructions[enemies].push_back(instructions / n);
    state.counters["instructions"] = instructions / n;
  }
  gFighters[enemies] = m.fighters;
  gLeft[enemies] = std::max(gLeft[enemies], left);
  state.counters["median_us"] = med;
  state.counters["solver_us"] = solver;
  // Physics steps per frame: the raw side takes exactly one.
  state.counters["steps"] = static_cast<double>(m.world->stepCount() - steps0) / n;
  state.counters["fighters"] = m.fighters;
  state.counters["left"] = left;
  state.counters["armed"] = m.armed;
  state.counters["bodies"] = static_cast<double>(m.world->bodyCount());
  state.counters["contacts"] = static_cast<double>(m.world->contactCount());
}

/// The copy moved like the match: before each of its steps (untimed) every body gets the
/// velocities its original has after the match's frame, so the solver meets the same kind of
/// motion as inside the match (which a resting copy never does), without any of the game.
void BM_RawBox2DReplay(benchmark::State& state) {
  int enemies = static_cast<int>(state.range(0));
  Match m(enemies);
  RawWorld raw(m);
  std::vector<double> frames;
  frames.reserve(kFrames);
  for (auto _ : state) {
    m.scene.frame(kFrame);
    raw.follow();
    auto t0 = std::chrono::steady_clock::now();
    raw.world.Step(kFrame, raw.velocityIterations, raw.positionIterations);
    double us = micros(t0, std::chrono::steady_clock::now());
    state.SetIterationTime(us * 1e-6);
    frames.push_back(us);
  }
  double med = median(frames);
  gReplayMedian[enemies].push_back(med);
  state.counters["median_us"] = med;
  state.counters["bodies"] = raw.bodies;
  state.counters["fixtures"] = raw.fixtures;
  state.counters["joints"] = raw.joints;
  state.counters["contacts"] = raw.world.GetContactCount();
}

/// Wall time of one run of a program, from the start of the process to its end, microseconds;
/// negative when it could not run or failed.
double runOnce(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    execv(args[0], args.data());
    _exit(127);
  }
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  double us = micros(t0, std::chrono::steady_clock::now());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? us : -1;
}

/// The game's start to its first frame in a window against the bare SDL program's, in turns
/// (needs a display: run under xvfb-run on a machine without one).
void BM_StartUp(benchmark::State& state) {
  if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display (run the benchmark under xvfb-run -a)");
    return;
  }
  char dir[] = "/tmp/hb-bench-start-XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("cannot make a data folder");
    return;
  }
  // What `make play` opens: the game's level grid in a window.
  std::vector<std::string> game = {HB_BUILD_DIR "/hingebrawl", "--frames", "1", "--data-dir", dir};
  std::vector<std::string> bare = {HB_BUILD_DIR "/bench/bare_window"};
  std::vector<double> g, b;
  // One of each first, untimed: the files are in the page cache for both.
  runOnce(game);
  runOnce(bare);
  for (auto _ : state) {
    double tg = runOnce(game), tb = runOnce(bare);
    if (tg < 0 || tb < 0) {
      state.SkipWithError("a start failed");
      break;
    }
    g.push_back(tg);
    b.push_back(tb);
    state.SetIterationTime((tg + tb) * 1e-6);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  if (g.empty()) return;
  gStartGame = median(g);
  gStartBare = median(b);
  state.counters["game_ms"] = gStartGame / 1000;
  state.counters["bare_ms"] = gStartBare / 1000;
  state.counters["ratio"] = gStartGame / gStartBare;
}

/// Headless bot frames a second on level 1: the frames of a bot run (it ends two seconds after
/// the verdict) over its wall time less that of a one-frame run, both taken in turns.
void BM_BotFrames(benchmark::State& state) {
  char dir[] = "/tmp/hb-bench-bot-XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("cannot make a data folder");
    return;
  }
  auto run = [&](const char* frames) {
    return std::vector<std::string>{HB_BUILD_DIR "/hingebrawl",
                                    "--headless",
                                    "--autoplay",
                                    "--level",
                                    "1",
                                    "--seed",
                                    "1",
                                    "--frames",
                                    frames,
                                    "--data-dir",
                                    dir,
                                    "--summary",
                                    std::string(dir) + "/summary.json"};
  };
  std::vector<double> full, one;
  for (auto _ : state) {
    double f = runOnce(run("18000")), o = runOnce(run("1"));
    if (f < 0 || o < 0) {
      state.SkipWithError("a bot run failed");
      break;
    }
    full.push_back(f);
    one.push_back(o);
    state.SetIterationTime((f + o) * 1e-6);
  }
  // The frames the full run plays, from its summary.
  long frames = 0;
  {
    auto args = run("18000");
    runOnce(args);
    if (FILE* in = std::fopen((std::string(dir) + "/summary.json").c_str(), "r")) {
      char buf[1 << 16];
      size_t n = std::fread(buf, 1, sizeof buf - 1, in);
      buf[n] = 0;
      std::fclose(in);
      if (const char* at = std::strstr(buf, "\"frames\""))
        frames = std::strtol(at + 9, nullptr, 10);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  double net = median(full) - median(one);
  if (frames <= 0 || net <= 0) return;
  gBotFps = frames / (net * 1e-6);
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["fps"] = gBotFps;
}

constexpr int kCrowds[] = {2, 6, 20, 50};

void crowds(benchmark::internal::Benchmark* b) {
  for (int n : kCrowds) b->Arg(n);
  b->Iterations(kFrames)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_RawBox2DReplay)->Apply(crowds)->UseManualTime();
BENCHMARK(BM_MatchFrame)->Apply(crowds);
BENCHMARK(BM_BotFrames)->Iterations(kStarts)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)->Iterations(kStarts)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  hb::Log::setEcho(false);
  // Saves and preferences go to a throw-away folder.
  char dir[] = "/tmp/hb-bench-XXXXXX";
  if (mkdtemp(dir)) benchDataDir = dir;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Medians over the repetitions of each side's per-frame median.
  std::printf("\n%-9s %12s %12s %7s %14s %12s %6s %16s\n", "fighters", "match us", "raw us",
              "ratio", "us per fighter", "solver share", "left", "k instr/fighter");
  std::map<int, double> perFighter, instructionsPerFighter;
  std::vector<std::pair<double, double>> points;  // log fighters, log match time
  for (int n : kCrowds) {
    double e = medianOf(gMatchMedian, n), r = medianOf(gReplayMedian, n);
    if (e <= 0) continue;
    int f = gFighters[n];
    perFighter[f] = e / f;
    points.push_back({std::log(static_cast<double>(f)), std::log(e)});
    double mean = medianOf(gMatchMean, n), solver = medianOf(gSolverMean, n);
    double instructions = medianOf(gInstructions, n);
    if (instructions > 0) instructionsPerFighter[f] = instructions / f;
    char perFighterInstructions[32] = "n/a";
    if (instructions > 0)
      std::snprintf(perFighterInstructions, sizeof perFighterInstructions, "%.1f",
                    instructions / f / 1000);
    std::printf("%-9d %12.1f %12.1f %7.2f %14.1f %11.0f%% %6d %16s\n", f, e, r, r > 0 ? e / r : 0.0,
                e / f, mean > 0 ? solver / mean * 100 : 0.0, gLeft[n], perFighterInstructions);
  }
  if (points.size() >= 2) {
    // Least-squares slope of log time over log fighters: cost grows as fighters^slope.
    double sx = 0, sy = 0, sxx = 0, sxy = 0, k = static_cast<double>(points.size());
    for (auto [x, y] : points) {
      sx += x;
      sy += y;
      sxx += x * x;
      sxy += x * y;
    }
    std::printf("scaling exponent (time ~ fighters^k over %d crowds): k = %.2f\n",
                static_cast<int>(points.size()), (k * sxy - sx * sy) / (k * sxx - sx * sx));
  }
  if (perFighter.count(7) && perFighter.count(51))
    std::printf("cost per fighter at 51 against 7: %.2fx\n", perFighter[51] / perFighter[7]);
  if (instructionsPerFighter.count(7) && instructionsPerFighter.count(51))
    std::printf("instructions per fighter at 51 against 7: %.2fx\n",
                instructionsPerFighter[51] / instructionsPerFighter[7]);
  else if (!InstructionCounter().works())
    std::printf("instructions: this machine gives no hardware counters (n/a above)\n");
  if (gBotFps > 0) std::printf("headless bot frames a second, level 1: %.0f\n", gBotFps);
  if (gStartGame > 0 && gStartBare > 0)
    std::printf("start to first frame: game %.1f ms, bare SDL window %.1f ms, ratio %.2f\n",
                gStartGame / 1000, gStartBare / 1000, gStartGame / gStartBare);
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
