// Copies of one template placed inside another tree ({"template": "Name", ...}): how a level
// carries the enemies that stand in it from the start.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/loader_types.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

using test::DataProbe;

// Each test writes its files first and then calls load(), which names only the scene file; the
// templates are found from its location.
class NestedTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }

  void file(const std::string& name, const std::string& text) { dir.write("data/" + name, text); }
  LoadResult load() {
    SceneLoader l(&scene, assets);
    l.addSceneFile(dir / "data/scenes/arena.json");
    return l.run();
  }

  support::TempDir dir;
  AssetRegistry assets;
  Scene scene;
};

// The references "Body" and "" point inside the tree, so every copy must end up with its own Body
// and its own root in them.
const char* kGuard = R"({
  "name": "Guard", "tag": "enemy", "layer": 11,
  "components": [{"type": "DataProbe", "hp": 3, "target": "Body", "parts": ["", "Body"]}],
  "children": [{"name": "Body", "position": [0, 1]}]
})";

// Places the same template three times: twice inside another template and once below a live scene
// object. What an entry sets, such as name, tag, position or active, applies to that copy, and the
// rest comes from Guard.
TEST_F(NestedTemplateTest, ACopyKeepsTheTemplatesTreeWithPathsInsideItselfAndTakesItsOwnPose) {
  file("templates/Guard.json", kGuard);
  // "Aaa" sorts before "Guard": the copy must not depend on the order the files are read in.
  file("templates/Aaa.json", R"({"name": "Level", "children": [
      {"name": "Left", "template": "Guard", "position": [-4, 0]},
      {"template": "Guard", "position": [4, 0], "rotation": [0, 180, 0], "active": false}]})");
  file("scenes/arena.json", R"({"name": "arena", "objects": [
      {"name": "Pit", "children": [{"template": "Guard", "name": "Live", "tag": "boss"}]}]})");
  LoadResult r = load();
  ASSERT_TRUE(r.ok()) << r.text();

  Object* level = scene.findTemplate("Aaa");
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->childCount(), 2u);
  Object* left = level->child(0);
  EXPECT_EQ(left->name, "Left");
  EXPECT_EQ(left->tag, "enemy");
  EXPECT_EQ(left->layer, 11);
  EXPECT_FLOAT_EQ(left->localPosition().x, -4);
  auto* probe = left->getComponent<DataProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->hp, 3);
  EXPECT_EQ(probe->target.get(), left->find("Body"));
  ASSERT_EQ(probe->parts.size(), 2u);
  // The empty path means the root of the copied template, so it gives Left and not Level, the tree
  // that Left stands in.
  EXPECT_EQ(probe->parts[0].get(), left);

  Object* right = level->child(1);
  EXPECT_EQ(right->name, "Guard");  // the template's own name when the entry gives none
  EXPECT_FALSE(right->activeSelf());
  // The entry's rotation of [0, 180, 0], a half turn about y, is what mirrored() reports.
  EXPECT_TRUE(right->mirrored());
  EXPECT_EQ(right->getComponent<DataProbe>()->target.get(), right->find("Body"));

  Object* live = scene.findByName("Pit/Live");
  ASSERT_NE(live, nullptr);
  // The entry's own tag replaces "enemy" on this copy only, which the check on the template at the
  // end confirms.
  EXPECT_EQ(live->tag, "boss");
  EXPECT_EQ(live->getComponent<DataProbe>()->target.get(), live->find("Body"));
  // The template itself is still there, unchanged.
  ASSERT_NE(scene.findTemplate("Guard"), nullptr);
  EXPECT_EQ(scene.findTemplate("Guard")->tag, "enemy");
}

TEST_F(NestedTemplateTest, BadCopiesAreErrorsAndLoadNothing) {
  struct Case {
    const char* entry;
    const char* error;
  };
  // Each entry is placed as the only child of Pit. A copy may not bring its own components or
  // children, not even empty lists.
  const Case cases[] = {
      {R"({"template": "Nobody"})", "template 'Nobody' not found"},
      {R"({"template": 7})", "key 'template' must name a template"},
      {R"({"template": "Guard", "components": []})", "takes no 'components'"},
      {R"({"template": "Guard", "children": []})", "takes no 'children'"},
      {R"({"template": "Loop"})", "template 'Loop' would contain itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    support::TempDir fresh;
    fresh.write("data/templates/Guard.json", kGuard);
    // Loop contains itself through Inner, two levels down, so looking at direct children would not
    // find it. The file is there in all the cases, so the text of the error is what ties a failure
    // to its entry.
    fresh.write(
        "data/templates/Loop.json",
        R"({"name": "Loop", "children": [{"name": "Inner", "children": [{"template": "Loop"}]}]})");
    fresh.write("data/scenes/arena.json",
                std::string(R"({"name": "arena", "objects": [{"name": "Pit", "children": [)") +
                    c.entry + "]}]}");
    Scene s;
    AssetRegistry a;
    SceneLoader l(&s, a);
    l.addSceneFile(fresh / "data/scenes/arena.json");
    LoadResult r = l.run();
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.text().find(c.error), std::string::npos) << r.text();
    // Pit is a valid object, but an error in its child must keep it out of the scene as well.
    EXPECT_EQ(s.findByName("Pit"), nullptr);
  }
}

}  // namespace
}  // namespace hb
