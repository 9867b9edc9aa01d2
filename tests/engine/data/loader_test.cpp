/*
 * Runs the scene, template and asset loaders from start to finish: each test writes JSON into a
 * temporary folder, loads it, and compares the objects, components and assets that come out, or
 * the errors, with what the text says. DataProbe and DataProbeItem supply the fields and
 * references under test. Results are looked up by name, path or id only after the load is known to
 * have succeeded, because a failed run is expected to leave nothing behind. The table-driven tests
 * build a new Scene for each case, so one case cannot change the outcome of the next.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/loader_types.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

using test::DataProbe;
using test::DataProbeItem;

// file() writes below data/ in the temporary folder and loadAll() reads from the same place, so a
// test writes all its files first and loads afterwards.
class LoaderTest : public ::testing::Test {
 protected:
  // The flag is set on Log itself and not on anything the fixture owns, so TearDown has to turn it
  // on again for the tests that follow.
  void SetUp() override { Log::setEcho(false); }
  void TearDown() override { Log::setEcho(true); }

  // Takes a path relative to data/, such as "templates/Fighter.json", and passes on what the write
  // returns.
  std::string file(const std::string& name, const std::string& text) {
    return dir.write("data/" + name, text);
  }
  // Only the asset folder and the scene file are named to the loader. The templates folder is
  // never added, yet tests expect its files to load, so the loader has to find it from the paths
  // it was given. That makes the data/scenes and data/templates layout part of the test.
  LoadResult loadAll(const std::string& sceneName) {
    SceneLoader l(&scene, assets);
    // Not every test writes asset files, so the folder is added only when it exists.
    if (std::filesystem::is_directory(dir / "data/assets")) l.addAssetDir(dir / "data/assets");
    l.addSceneFile(dir / ("data/scenes/" + sceneName + ".json"));
    return l.run();
  }

  // Members are destroyed in reverse order: the scene goes first, then the registry, then the
  // folder. Components point at assets through plain pointers, so the registry has to outlive the
  // scene.
  support::TempDir dir;
  AssetRegistry assets;
  Scene scene;
};

// A three-level tree, Fighter, Body and Head, whose references go into the tree ("Body/Head"), to
// its root ("" and "."), to a component on another object ("partner") and out of the tree
// ("template:Bullet").
const char* kFighter = R"({
  "name": "Fighter", "tag": "player", "layer": 3,
  "components": [{"type": "DataProbe", "hp": 7, "target": "Body/Head", "partner": "Body",
                  "parts": ["Body", "Body/Head", ""], "slot": {"count": 2, "where": "."},
                  "item": "sword"}],
  "children": [
    {"name": "Body", "position": [1, 2], "rotation": 90,
     "components": [{"type": "DataProbe", "enabled": false, "target": "template:Bullet",
                     "label": "body", "offset": [0.5, -1], "tint": "#ff000080"}],
     "children": [{"name": "Head", "position": [0, 1, 2], "scale": [2, 3]}]}
  ]
})";

// Loads a template, copies it and checks that references inside the tree were moved to the copy's
// own objects, while references to assets and other templates still lead to the originals.
TEST_F(LoaderTest, InstantiatedTemplateRefsPointAtTheCopy) {
  file("assets/DataProbeItem.json", R"({"kind": "DataProbeItem", "assets": [{"id": "sword"}]})");
  file("templates/Fighter.json", kFighter);
  file("templates/Bullet.json", R"({"name": "Bullet"})");
  // The scene has no "templates" key, and both template files are expected to load. A scene that
  // does list names gets those and not the rest, as the next test checks.
  file("scenes/arena.json", R"({"name": "arena", "objects": []})");
  LoadResult r = loadAll("arena");
  ASSERT_TRUE(r.ok()) << r.text();

  Object* tpl = scene.findTemplate("Fighter");
  ASSERT_NE(tpl, nullptr);
  // The file never says "active": false; a template is inactive because it is a template.
  EXPECT_FALSE(tpl->activeInHierarchy());
  EXPECT_EQ(tpl->tag, "player");
  EXPECT_EQ(tpl->layer, 3);

  // The copy is placed at (5, 0) with no rotation, which the world position of the head is worked
  // out from further down.
  Object* copy = scene.instantiate(*tpl, {5, 0}, 0);
  Object* body = copy->find("Body");
  Object* head = copy->find("Body/Head");
  ASSERT_TRUE(body && head);
  auto* probe = copy->getComponent<DataProbe>();
  auto* bodyProbe = body->getComponent<DataProbe>();
  ASSERT_TRUE(probe && bodyProbe);

  EXPECT_EQ(probe->hp, 7);
  // hpAtCreate starts at -1 and is set by onCreate, so 7 shows that hp was already filled in when
  // the callback ran on the copy.
  EXPECT_EQ(probe->hpAtCreate, 7);
  EXPECT_EQ(probe->target.get(), head);
  // partner is a reference to a component: the path "Body" names an object, and the loader takes
  // the DataProbe found on it.
  EXPECT_EQ(probe->partner.get(), bodyProbe);
  ASSERT_EQ(probe->parts.size(), 3u);
  // Paths are resolved from the root of the tree, so both "" in this list and "." in the slot give
  // the copy itself, not the template.
  EXPECT_EQ(probe->parts[0].get(), body);
  EXPECT_EQ(probe->parts[1].get(), head);
  EXPECT_EQ(probe->parts[2].get(), copy);
  EXPECT_EQ(probe->slot.count, 2);
  EXPECT_EQ(probe->slot.where.get(), copy);
  // The copy holds the registry's own object, not a duplicate of the asset.
  EXPECT_EQ(probe->item, assets.get<DataProbeItem>("sword"));
  // A ref out of the tree (another template) is kept, not copied.
  EXPECT_EQ(bodyProbe->target.get(), scene.findTemplate("Bullet"));
  EXPECT_FALSE(bodyProbe->enabled());
  EXPECT_EQ(bodyProbe->label, "body");
  EXPECT_EQ(bodyProbe->offset, Vec2(0.5f, -1));
  EXPECT_FLOAT_EQ(bodyProbe->tint.r, 1);
  // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128, and 128 / 255 is about
  // 0.502.
  EXPECT_NEAR(bodyProbe->tint.a, 128 / 255.0f, 1e-6);

  // Transforms: local values as written; the head's world position goes through the body.
  EXPECT_EQ(body->localPosition(), Vec3(1, 2, 0));
  EXPECT_FLOAT_EQ(body->localRotation(), 90);
  // The file gives two numbers and the missing z scale becomes 1, whereas the missing z of Body's
  // position becomes 0.
  EXPECT_EQ(head->localScale(), Vec3(2, 3, 1));
  // Head's local (0, 1) turned by Body's 90 degrees becomes (-1, 0). Adding Body's (1, 2) and the
  // copy's (5, 0) gives x = 5 + 1 - 1 = 5 and y = 0 + 2 + 0 = 2.
  EXPECT_NEAR(head->position().x, 5 + 1 - 1, 1e-5);
  EXPECT_NEAR(head->position().y, 2, 1e-5);

  // The template itself still points at its own objects.
  EXPECT_EQ(tpl->getComponent<DataProbe>()->target.get(), tpl->find("Body/Head"));
}

// A path that starts with "/" is looked up among the scene's top-level objects, so Hud can name an
// object in World, a tree written after it. A path without the slash starts at the root of the
// tree it is written in: on Enemy, "" means World and "Enemy" means Enemy itself.
TEST_F(LoaderTest, SceneObjectsGoLiveWithPathsAcrossTrees) {
  file("templates/Unused.json", R"({"name": "Unused"})");
  file("templates/Listed.json", R"({"name": "Listed"})");
  file("scenes/main.json", R"({
    "name": "Main", "templates": ["Listed"],
    "objects": [
      {"name": "Hud", "components": [{"type": "DataProbe", "hp": 3, "partner": "/World/Enemy",
                                      "target": "template:Listed"}]},
      {"name": "World", "children": [
        {"name": "Enemy", "components": [{"type": "DataProbe", "target": "", "partner": "Enemy"}]},
        {"name": "Asleep", "active": false}]}
    ]})");
  LoadResult r = loadAll("main");
  ASSERT_TRUE(r.ok()) << r.text();
  // The name comes from the "name" key, "Main", and not from the file name, main.json.
  EXPECT_EQ(scene.name, "Main");
  // The scene's "templates" list decides which files load: Listed is there, and Unused is left out
  // although its file lies in the same folder.
  EXPECT_NE(scene.findTemplate("Listed"), nullptr);
  EXPECT_EQ(scene.findTemplate("Unused"), nullptr);

  Object* hud = scene.findByName("Hud");
  // findByName takes a path as well as a plain name, which the Hud lookup above uses.
  Object* enemy = scene.findByName("/World/Enemy");
  ASSERT_TRUE(hud && enemy);
  auto* hudProbe = hud->getComponent<DataProbe>();
  auto* enemyProbe = enemy->getComponent<DataProbe>();
  EXPECT_TRUE(hud->activeInHierarchy());
  EXPECT_EQ(hudProbe->hpAtCreate, 3);
  // onCreate of an earlier tree already sees the later tree's component.
  EXPECT_TRUE(hudProbe->partnerAtCreate);
  EXPECT_EQ(hudProbe->partner.get(), enemyProbe);
  EXPECT_EQ(hudProbe->target.get(), scene.findTemplate("Listed"));
  EXPECT_EQ(enemyProbe->target.get(), scene.findByName("World")) << "relative to the tree's root";
  EXPECT_EQ(enemyProbe->partner.get(), enemyProbe);
  Object* asleep = scene.findByName("World")->find("Asleep");
  ASSERT_NE(asleep, nullptr);
  EXPECT_FALSE(asleep->activeSelf());
}

TEST_F(LoaderTest, AssetsAreSharedAndNameEachOtherAcrossFiles) {
  // "A..." loads before "B...": the upgrade names an asset of a later file, and a template.
  file("assets/A.json", R"({"kind": "DataProbeItem", "assets": [
      {"id": "axe", "price": 10, "upgrade": "bow", "prefab": "template:Arrow"},
      {"id": "7", "price": 1}]})");
  file("assets/B.json", R"({"kind": "DataProbeItem", "assets": [{"id": "bow", "price": 20}]})");
  file("templates/Arrow.json", R"({"name": "Arrow"})");
  // P3 writes the id as the number 7, which has to find the asset whose id is the string "7". The
  // scene gives no "name", and that is accepted.
  file("scenes/s.json", R"({"objects": [
      {"name": "P1", "components": [{"type": "DataProbe", "item": "axe"}]},
      {"name": "P2", "components": [{"type": "DataProbe", "item": "axe"}]},
      {"name": "P3", "components": [{"type": "DataProbe", "item": 7}]}]})");
  LoadResult r = loadAll("s");
  ASSERT_TRUE(r.ok()) << r.text();

  // The order is that of the files and of the entries inside them: axe and 7 from A.json, then bow
  // from B.json. Sorting by id would put 7 first.
  auto all = assets.all<DataProbeItem>();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->id, "axe");
  EXPECT_EQ(all[2]->id, "bow");
  DataProbeItem* axe = assets.get<DataProbeItem>("axe");
  EXPECT_EQ(axe->upgrade, assets.get<DataProbeItem>("bow"));
  EXPECT_EQ(axe->prefab.get(), scene.findTemplate("Arrow"));
  EXPECT_EQ(assets.get<DataProbeItem>("7")->price, 1);

  auto* p1 = scene.findByName("P1")->getComponent<DataProbe>();
  auto* p2 = scene.findByName("P2")->getComponent<DataProbe>();
  EXPECT_EQ(p1->item, axe);
  EXPECT_EQ(p2->item, axe);
  p1->item->price = 99;  // one object: a change through one holder is seen by all
  EXPECT_EQ(p2->item->price, 99);
  EXPECT_EQ(scene.findByName("P3")->getComponent<DataProbe>()->item, all[1]);
}

// Each bad file is reported with its file, the object path and the key, and nothing of the
// batch is kept.
TEST_F(LoaderTest, BadDataIsAnErrorNamingFileObjectAndKey) {
  // The tree is saved as T.json, so a root that gives no name is still reported as 'T', after its
  // file.
  struct Case {
    const char* tree;
    std::vector<std::string> expected;  // parts the error line must hold
  };
  const Case cases[] = {
      {R"({"name": "T", "colour": 1})", {"T.json", "object 'T'", "unknown key 'colour'"}},
      {R"({"children": [{"name": "Arm", "components": [{"type": "DataProbe", "hpp": 1}]}]})",
       {"T.json", "object 'T/Arm'", "DataProbe", "unknown key 'hpp'"}},
      {R"({"components": [{"type": "NoSuchThing"}]})",
       {"object 'T'", "unknown component type 'NoSuchThing'"}},
      {R"({"components": [{"type": "DataProbe", "hp": "lots"}]})",
       {"object 'T'", "key 'hp'", "expected a number"}},
      {R"({"components": [{"type": "DataProbe", "target": "Nope/Head"}]})",
       {"key 'target'", "no object at 'Nope/Head'"}},
      {R"({"children": [{"name": "Plain"}], "components": [{"type": "DataProbe", "partner": "Plain"}]})",
       {"key 'partner'", "no DataProbe on the referenced object"}},
      {R"({"components": [{"type": "DataProbe", "item": "ghost"}]})",
       {"key 'item'", "no DataProbeItem asset with id 'ghost'"}},
      {R"({"components": [{"type": "DataProbe", "slot": {"count": 1, "extra": 2}}]})",
       {"key 'slot'", "unknown field 'extra'"}},
      {R"({"components": [{"type": "DataProbe", "enabled": "yes"}]})", {"key 'enabled'"}},
      {R"({"layer": 32})", {"object 'T'", "key 'layer'"}},
      {R"({"position": [1]})", {"key 'position'"}},
      {R"({"children": [{"name": "a/b"}]})", {"key 'name'"}},
      {R"({"children": [{"name": "X", "tag": 5}]})", {"object 'T/X'", "key 'tag'"}},
      {"{\n  \"name\": \"T\",\n  \"layer\": 1,\n}", {"T.json:4:1"}},
      {R"({"name": "T", "name": "U"})", {"T.json", "'name' appears twice"}},
      // Numbers a field cannot hold, and enum values that do not exist.
      {R"({"components": [{"type": "DataProbe", "hp": 2.5}]})",
       {"key 'hp'", "expected a whole number, not 2.5"}},
      {R"({"components": [{"type": "DataProbe", "hp": 1e20}]})",
       {"key 'hp'", "the number 1e+20 is out of range"}},
      {R"({"components": [{"type": "RigidBody", "bodyType": 7}]})",
       {"key 'bodyType'", "unknown value 7", "\"Dynamic\", \"Kinematic\", \"Static\""}},
      {R"({"components": [{"type": "RigidBody", "bodyType": "kinematic"}]})",
       {"key 'bodyType'", "unknown value \"kinematic\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tree);
    // With a new scene for each case, the lookups at the end can find only what this case loaded.
    // The registry is the fixture's and nothing in this test adds to it, so the id 'ghost' has
    // nothing to match.
    Scene s;
    std::string f = dir.write("bad/T.json", c.tree);
    // A good file next to the bad one: it loads without an error of its own, so its absence
    // afterwards shows that the whole batch was dropped.
    dir.write("bad/Plain.json", R"({"name": "Plain"})");
    LoadResult r = loadTemplates(s, dir / "bad", assets);
    // One mistake must give exactly one error, with no follow-up errors caused by it. The check
    // has to stop the test, since errors[0] is read next.
    ASSERT_EQ(r.errors.size(), 1u) << r.text();
    for (const auto& part : c.expected)
      EXPECT_NE(r.errors[0].find(part), std::string::npos)
          << "missing '" << part << "' in: " << r.errors[0];
    EXPECT_EQ(s.findTemplate("T"), nullptr);
    EXPECT_EQ(s.findTemplate("Plain"), nullptr) << "a batch with errors keeps nothing";
  }
}

// A stored number is the enumerator's own value: 2 loads as Static here, and 1 loads as Kinematic
// in the test on layers and enum values below.
TEST_F(LoaderTest, EnumFieldsTakeTheirNamesAndTheNumbersOlderFilesStore) {
  Scene s;
  dir.write("enums/A.json", R"({"components": [{"type": "RigidBody", "bodyType": "Kinematic"}]})");
  dir.write("enums/B.json", R"({"components": [{"type": "RigidBody", "bodyType": 2}]})");
  LoadResult r = loadTemplates(s, dir / "enums", assets);
  ASSERT_TRUE(r.ok()) << r.text();
  EXPECT_EQ(s.findTemplate("A")->getComponent<RigidBody>()->bodyType,
            RigidBody::BodyType::Kinematic);
  EXPECT_EQ(s.findTemplate("B")->getComponent<RigidBody>()->bodyType, RigidBody::BodyType::Static);
}

// One run over three files reports both bad names, so the loader does not stop at the first file
// with an error.
TEST_F(LoaderTest, SpriteAndSoundNamesMustBeOnesTheArtFilesDefine) {
  Scene s;
  dir.write("art/Known.json",
            R"({"components": [{"type": "Image", "sprite": "crate"}, {"type": "Image"}]})");
  dir.write(
      "art/Ghost.json",
      R"({"children": [{"name": "Icon", "components": [{"type": "Image", "sprite": "ghost"}]}]})");
  dir.write("art/Mute.json", R"({"components": [{"type": "AudioPlayer", "clip": "boom"}]})");
  SceneLoader l(&s, assets);
  // The loader is told which names exist through one function for each kind of name: "sprite" is
  // asked for Image's sprite and "sound" for AudioPlayer's clip.
  l.knowNames("sprite", [](std::string_view n) { return n == "crate"; });
  l.knowNames("sound", [](std::string_view n) { return n == "hit"; });
  l.addTemplateDir(dir / "art");
  LoadResult r = l.run();
  ASSERT_EQ(r.errors.size(), 2u) << r.text();
  EXPECT_NE(r.text().find("object 'Ghost/Icon'"), std::string::npos) << r.text();
  EXPECT_NE(r.text().find("key 'sprite': no sprite named 'ghost' in sprites.json"),
            std::string::npos)
      << r.text();
  EXPECT_NE(r.text().find("key 'clip': no sound named 'boom' in sounds.json"), std::string::npos)
      << r.text();
  EXPECT_EQ(r.text().find("crate"), std::string::npos) << "a known name and no name are fine";
}

TEST_F(LoaderTest, ALayerMayBeGivenByTheNameTheLayerFileGivesIt) {
  Scene s;
  dir.write("named/A.json", R"({"layer": "Player", "children": [{"name": "B", "layer": 8}]})");
  dir.write("named/C.json", R"({"layer": "Ghost"})");
  SceneLoader l(&s, assets);
  // The function returns the number of a layer, or -1 for a name it does not know. "Player"
  // becomes 13, while the child's layer, written as 8, is taken as it is.
  l.nameLayers([](std::string_view n) { return n == "Player" ? 13 : -1; });
  l.addTemplateFile(dir / "named/A.json");
  LoadResult r = l.run();
  ASSERT_TRUE(r.ok()) << r.text();
  EXPECT_EQ(s.findTemplate("A")->layer, 13);
  EXPECT_EQ(s.findTemplate("A")->find("B")->layer, 8);

  // A second loader is given only C.json, so the single error can come from nothing but the
  // unknown name 'Ghost'.
  SceneLoader bad(&s, assets);
  bad.nameLayers([](std::string_view n) { return n == "Player" ? 13 : -1; });
  bad.addTemplateFile(dir / "named/C.json");
  r = bad.run();
  ASSERT_EQ(r.errors.size(), 1u) << r.text();
  EXPECT_NE(r.errors[0].find("key 'layer': no physics layer named 'Ghost' in physics.json"),
            std::string::npos)
      << r.errors[0];
}

// Without nameLayers the scene's physics world names the layers, for an object's layer and a
// layer mask alike. Numbers still load (stored files may hold them) unless names are required,
// as they are for the designers' own files.
TEST_F(LoaderTest, LayersAndEnumValuesByNameOrNumberAndNumbersRefusedWhereNamesAreRequired) {
  // Player is layer 3 and Wall is layer 5, the numbers that the cases below use in place of the
  // names.
  std::string layers =
      dir.write("physics.json", R"({"layers": {"3": "Player", "5": "Wall"}, "collisions": {}})");
  struct Case {
    const char* text;
    const char* error;  // with names required; every case loads without
  };
  // The first case uses names throughout, and each of the others replaces one name with a number.
  // Inside a list a number is a layer, so 5 means Wall; a bare number is the mask's bits, and 40
  // is 8 + 32, bits 3 and 5. All the spellings therefore describe the same template.
  const Case cases[] = {
      {R"({"layer": "Player", "components": [{"type": "RigidBody", "bodyType": "Kinematic"},
          {"type": "DataProbe", "mask": ["Player", "Wall"]}]})",
       nullptr},
      {R"({"layer": 3, "components": [{"type": "RigidBody", "bodyType": "Kinematic"},
          {"type": "DataProbe", "mask": ["Player", "Wall"]}]})",
       "key 'layer': layer 3 is given by its number"},
      {R"({"layer": "Player", "components": [{"type": "RigidBody", "bodyType": 1},
          {"type": "DataProbe", "mask": ["Player", "Wall"]}]})",
       "key 'bodyType': the value is given by its number 1: write its name"},
      {R"({"layer": "Player", "components": [{"type": "RigidBody", "bodyType": "Kinematic"},
          {"type": "DataProbe", "mask": ["Player", 5]}]})",
       "key 'mask': layer 5 is given by its number"},
      {R"({"layer": "Player", "components": [{"type": "RigidBody", "bodyType": "Kinematic"},
          {"type": "DataProbe", "mask": 40}]})",
       "key 'mask': the layer mask is given as bits"},
  };
  for (const Case& c : cases) {
    for (bool required : {false, true}) {
      SCOPED_TRACE(std::string(c.text) + (required ? " (names required)" : ""));
      Scene s;
      // The physics world must be in the scene with its layers loaded before the loader runs,
      // because the names are looked up there.
      ASSERT_TRUE(s.addSystem(std::make_unique<PhysicsWorld>())->loadLayerMatrix(layers));
      dir.write("case/T.json", c.text);
      SceneLoader l(&s, assets);
      if (required) l.requireNames();
      l.addTemplateFile(dir / "case/T.json");
      LoadResult r = l.run();
      // With names required, the cases that contain a number must fail with that one error. The
      // all-names case has no error text and goes on to the checks below in both passes.
      if (required && c.error) {
        ASSERT_EQ(r.errors.size(), 1u) << r.text();
        EXPECT_NE(r.errors[0].find(c.error), std::string::npos) << r.errors[0];
        continue;
      }
      ASSERT_TRUE(r.ok()) << r.text();
      Object* t = s.findTemplate("T");
      EXPECT_EQ(t->layer, 3);
      EXPECT_EQ(t->getComponent<RigidBody>()->bodyType, RigidBody::BodyType::Kinematic);
      EXPECT_EQ(t->getComponent<DataProbe>()->mask, LayerMask::of({3, 5}));
    }
  }

  // A name the layer file does not give is an error wherever it is written.
  Scene s;
  ASSERT_TRUE(s.addSystem(std::make_unique<PhysicsWorld>())->loadLayerMatrix(layers));
  // 'Wal' is the beginning of "Wall" but not the whole name, and names have to match in full.
  dir.write("bad/U.json", R"({"components": [{"type": "DataProbe", "mask": ["Wal"]}]})");
  SceneLoader l(&s, assets);
  l.addTemplateFile(dir / "bad/U.json");
  LoadResult r = l.run();
  ASSERT_EQ(r.errors.size(), 1u) << r.text();
  EXPECT_NE(r.errors[0].find("key 'mask': no physics layer named 'Wal' in physics.json"),
            std::string::npos)
      << r.errors[0];
}

TEST_F(LoaderTest, BadSceneAndAssetFilesAreErrors) {
  struct Case {
    const char* name;
    const char* text;
    const char* expected;
  };
  // DataProbe is a registered type, but it is a component and not an asset, so it is refused as an
  // asset kind just like a name that does not exist.
  const Case cases[] = {
      {"assets/X.json", R"({"kind": "Nope", "assets": []})", "unknown asset kind 'Nope'"},
      {"assets/X.json", R"({"kind": "DataProbe", "assets": []})", "unknown asset kind 'DataProbe'"},
      {"assets/X.json", R"({"kind": "DataProbeItem", "assets": [{"price": 1}]})", "key 'id'"},
      {"assets/X.json", R"({"kind": "DataProbeItem", "assets": [{"id": "a", "cost": 1}]})",
       "DataProbeItem 'a': unknown key 'cost'"},
      {"assets/X.json", R"({"kind": "DataProbeItem", "assets": [{"id": "a", "upgrade": "zz"}]})",
       "no DataProbeItem asset with id 'zz'"},
      {"assets/X.json", R"({"kind": "DataProbeItem", "assets": [], "more": 1})",
       "unknown key 'more'"},
      {"scenes/s.json", R"({"objects": [], "lights": []})", "s.json: unknown key 'lights'"},
      {"scenes/s.json", R"({"templates": ["Missing"], "objects": []})", "template 'Missing'"},
      {"scenes/s.json", R"({"objects": [{"name": "A", "components": [{"type": "DataProbe",
         "partner": "/B"}]}]})",
       "no object at '/B'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    support::TempDir d;
    // A good asset file stands beside the file under test, so the empty registry at the end proves
    // that good files are dropped too.
    d.write("data/assets/Ok.json", R"({"kind": "DataProbeItem", "assets": [{"id": "ok"}]})");
    d.write(std::string("data/") + c.name, c.text);
    // rfind with position 0 only tests whether the name starts with "scenes/". A case about an
    // asset file still needs a scene to load, while a scene case has already written s.json and
    // must not be overwritten.
    if (std::string(c.name).rfind("scenes/", 0) != 0)
      d.write("data/scenes/s.json", R"({"objects": [{"name": "Keep"}]})");
    Scene s;
    AssetRegistry a;
    SceneLoader l(&s, a);
    l.addAssetDir(d / "data/assets");
    l.addSceneFile(d / "data/scenes/s.json");
    LoadResult r = l.run();
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.text().find(c.expected), std::string::npos) << r.text();
    // One bad file undoes the whole run: neither the asset from Ok.json nor the object Keep may
    // remain.
    EXPECT_EQ(a.size(), 0u);
    EXPECT_TRUE(s.roots().empty());
  }
}

// Covers the three entry points, for a scene, a template folder and an asset file. A path that
// does not exist has to come back as an error in the result.
TEST_F(LoaderTest, MissingFilesAreErrorsNotCrashes) {
  Scene s;
  EXPECT_NE(loadScene(s, dir / "nope/scenes/x.json", assets).text().find("cannot open"),
            std::string::npos);
  EXPECT_NE(loadTemplates(s, dir / "nowhere", assets).text().find("no such folder"),
            std::string::npos);
  EXPECT_NE(assets.loadFile(dir / "none.json").text().find("cannot open"), std::string::npos);
}

TEST_F(LoaderTest, LoadingTemplatesTwiceKeepsTheFirst) {
  dir.write("t/A.json", R"({"components": [{"type": "DataProbe", "hp": 1}]})");
  ASSERT_TRUE(loadTemplates(scene, dir / "t", assets).ok());
  Object* first = scene.findTemplate("A");
  dir.write("t/A.json", R"({"components": [{"type": "DataProbe", "hp": 2}]})");
  // Loading a name that the scene already holds is not an error, but the new file is ignored: the
  // object keeps its address and its hp of 1, so references taken after the first load stay valid.
  ASSERT_TRUE(loadTemplates(scene, dir / "t", assets).ok());
  EXPECT_EQ(scene.findTemplate("A"), first);
  EXPECT_EQ(first->getComponent<DataProbe>()->hp, 1);
}

}  // namespace
}  // namespace hb
