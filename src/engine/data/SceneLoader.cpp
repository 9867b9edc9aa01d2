/*
 * Turns JSON files of assets, templates and at most one scene into live objects, in two passes and
 * a commit. The add calls on SceneLoader only queue requests in a Batch. run() first builds assets
 * and object trees outside the scene, leaving their fields in a pending list, then reads those
 * fields once everything staged can be looked up. Errors are gathered along the way, and commit()
 * hands the staged things to the registry and the scene only when there are none. A Batch serves a
 * single run: a fresh one replaces it afterwards.
 */
#include "engine/data/SceneLoader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/Json.h"

namespace hb {

namespace fs = std::filesystem;

namespace {

// The file name gives a template its name and a scene its default one:
// "data/templates/EnemyFighter.json" becomes "EnemyFighter".
std::string stem(const std::string& file) {
  return fs::path(file).stem().string();
}

// The *.json files of a folder, by name, so a batch loads the same way on every machine.
std::vector<std::string> jsonFilesIn(const std::string& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  // With `ec` a folder that cannot be opened gives an empty list instead of an exception; run()
  // reports a missing folder itself through isDir().
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file(ec) && e.path().extension() == ".json") out.push_back(e.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

bool isDir(const std::string& dir) {
  std::error_code ec;
  return fs::is_directory(dir, ec);
}

}  // namespace

// Requests, staged results and errors of one run. Staged things are owned here until commit()
// moves them out, so dropping the Batch after an error drops them too.
struct SceneLoader::Batch {
  // May be null when only assets are loaded; template and scene requests are then errors.
  Scene* scene;
  AssetRegistry& assets;
  LoadResult result;

  // What was asked for, in order; read in run().
  std::vector<std::string> assetFiles, assetDirs, templateFiles, templateDirs, sceneFiles;
  struct GivenTemplate {
    std::string name;
    Value tree;
    std::string source;
  };
  // Pending fields and templateSources point into these trees too, so the vector must not grow
  // once run() has started.
  std::vector<GivenTemplate> givenTemplates;
  // Names other files define, by kind, for the fields that are checked against them.
  std::map<std::string, std::function<bool(std::string_view)>, std::less<>> knownNames;
  std::function<int(std::string_view)> layerOf;
  // When set, a layer given by number is an error; field readers can ask for the flag through
  // Context.
  bool namesRequired = false;

  /// The layer of that name: as nameLayers says, else as the scene's physics names it.
  int layerNamed(std::string_view name) const {
    // An unknown or empty name gives -1. When layerOf is set its answer is final: a name it does
    // not know is not tried on the scene.
    if (name.empty()) return -1;
    if (layerOf) return layerOf(name);
    return scene ? scene->layerNamed(name) : -1;
  }

  // Pass 1 output.
  std::vector<std::unique_ptr<Value>> documents;  // kept alive: pending fields point into them
  struct StagedAsset {
    std::unique_ptr<Asset> asset;
  };
  std::vector<StagedAsset> stagedAssets;
  struct StagedTemplate {
    std::string name;
    std::unique_ptr<Object> tree;
  };
  std::vector<StagedTemplate> stagedTemplates;
  // Where template trees come from, for copies of them placed inside other trees.
  struct TemplateSource {
    // Points into `documents` or `givenTemplates`, never into a temporary.
    const Value* tree;
    std::string file;
  };
  std::map<std::string, TemplateSource, std::less<>> templateSources;
  // Folders searched, in the order they were added, for "<name>.json" when a copy names a template
  // that has not been read yet.
  std::vector<std::string> templateFolders;
  std::vector<std::string> expanding;  // templates being copied in, outermost first
  struct StagedScene {
    std::string name;
    std::vector<std::unique_ptr<Object>> objects;
  };
  std::optional<StagedScene> stagedScene;

  // Fields to read in pass 2.
  struct Pending {
    // The Asset or Component to fill, not owned. Its staged list or tree holds it by unique_ptr,
    // so moving that pointer around leaves this address good.
    void* owner;
    const TypeInfo* type;
    const Value* json;
    Object* treeRoot;  // null for assets: relative paths mean nothing there
    // Message prefix made while staging, so it shows the object's path as it was then.
    std::string where;
    // Keys pass 1 has already dealt with; pass 2 would otherwise report them as unknown. The views
    // refer to string literals, so they cannot dangle.
    std::vector<std::string_view> ignored;
  };
  std::vector<Pending> pending;

  Batch(Scene* s, AssetRegistry& a) : scene(s), assets(a) {}

  void error(std::string e) { result.add(std::move(e)); }

  const Value* readDocument(const std::string& file) {
    std::string why;
    std::optional<Value> v = json::readFile(file, &why);
    if (!v) {
      error(why);
      return nullptr;
    }
    // Each document has its own allocation: growing the vector moves the pointers, not the Values
    // that other structures point into.
    documents.push_back(std::make_unique<Value>(std::move(*v)));
    return documents.back().get();
  }

  // Looks at this run's templates as well as the scene's, since staged ones reach the scene only
  // at commit.
  bool hasTemplate(const std::string& name) const {
    for (const auto& t : stagedTemplates)
      if (t.name == name) return true;
    return scene && scene->findTemplate(name);
  }

  // ---- Pass 1: assets --------------------------------------------------------------------

  void stageAssetFile(const std::string& file) {
    const Value* doc = readDocument(file);
    if (!doc) return;
    if (!doc->isObject()) {
      error(file + ": expected an object with \"kind\" and \"assets\"");
      return;
    }
    // An unknown key fails the load but does not stop the reading, so one run reports as many
    // mistakes as it can.
    for (const auto& [key, v] : doc->members())
      if (key != "kind" && key != "assets") error(file + ": unknown key '" + key + "'");
    const Value& kindV = (*doc)["kind"];
    if (!kindV.isString()) {
      error(file + ": key 'kind' must name an asset kind");
      return;
    }
    const std::string& kind = kindV.asString();
    const TypeInfo* type = TypeRegistry::find(kind);
    if (!type || type->kind != TypeInfo::Kind::Asset) {
      error(file + ": unknown asset kind '" + kind + "'");
      return;
    }
    if (!type->createAsset) {
      error(file + ": asset kind '" + kind + "' cannot be made (abstract)");
      return;
    }
    const Value& list = (*doc)["assets"];
    if (!list.isArray()) {
      error(file + ": key 'assets' must be an array");
      return;
    }
    // A type that declares its own "id" field gets it read in pass 2 like any other; otherwise the
    // key serves only as the asset's key.
    bool idIsField = type->field("id") != nullptr;
    for (size_t i = 0; i < list.size(); ++i) {
      const Value& a = list[i];
      std::string where = file + ": " + kind + " #" + std::to_string(i);
      if (!a.isObject()) {
        error(where + ": expected an object");
        continue;
      }
      const Value& idV = a["id"];
      std::string id;
      if (idV.isString()) {
        // Whole-number ids become text: 12 gives "12" and -3 gives "-3", while 1.5 is refused. The
        // bound stays below 2^53, so the double holds the number exactly and the cast cannot
        // overflow.
        id = idV.asString();
      } else if (idV.isNumber() && std::floor(idV.asNumber()) == idV.asNumber() &&
                 std::fabs(idV.asNumber()) < 9.0e15) {
        id = std::to_string(static_cast<long long>(idV.asNumber()));
      } else {
        error(where + ": key 'id' must be a string or a whole number");
        continue;
      }
      std::unique_ptr<Asset> asset = type->createAsset();
      // Set in pass 1 because resolveAsset() finds staged assets by this key while other fields
      // are being read.
      asset->assetKey = id;
      std::vector<std::string_view> ignored;
      if (!idIsField) ignored.push_back("id");
      // `&a` points into the kept document and the Asset stays where it is when the unique_ptr
      // moves to the staged list on the next step.
      pending.push_back(
          {asset.get(), type, &a, nullptr, file + ": " + kind + " '" + id + "'", ignored});
      stagedAssets.push_back({std::move(asset)});
    }
  }

  // ---- Pass 1: object trees --------------------------------------------------------------

  std::string whereObject(const std::string& file, const Object& o) const {
    return file + ": object '" + o.path() + "'";
  }

  // Reads minN to maxN numbers; `out` needs room for maxN. Elements beyond the array's length keep
  // the caller's defaults. On false `out` may be partly written, so callers must not use it.
  bool readVector(const Value& v, float* out, size_t minN, size_t maxN) {
    if (!v.isArray() || v.size() < minN || v.size() > maxN) return false;
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].isNumber()) return false;
      out[i] = static_cast<float>(v[i].asNumber());
    }
    return true;
  }

  // Creates the components but leaves their own fields for pass 2, as these may name objects
  // further down the file. A bad entry is reported and skipped, and the rest are still tried.
  void stageComponents(Object& o, const Value& list, const std::string& file, Object* treeRoot) {
    std::string where = whereObject(file, o);
    if (!list.isArray()) {
      error(where + ": key 'components' must be an array");
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const Value& c = list[i];
      if (!c.isObject()) {
        error(where + ": component #" + std::to_string(i) + " must be an object");
        continue;
      }
      const Value& typeV = c["type"];
      if (!typeV.isString()) {
        error(where + ": component #" + std::to_string(i) + " has no \"type\"");
        continue;
      }
      const std::string& typeName = typeV.asString();
      const TypeInfo* type = TypeRegistry::find(typeName);
      if (!type || type->kind != TypeInfo::Kind::Component) {
        error(where + ": unknown component type '" + typeName + "'");
        continue;
      }
      if (!type->createComponent) {
        error(where + ": component type '" + typeName + "' cannot be made (abstract)");
        continue;
      }
      std::unique_ptr<Component> comp = type->createComponent();
      if (const Value* en = c.find("enabled")) {
        if (en->isBool())
          comp->setEnabled(en->asBool());
        else
          error(where + ": " + typeName + ": key 'enabled' must be true or false");
      }
      // The object takes ownership; the raw pointer is what pass 2 fills.
      Component* raw = o.addComponent(std::move(comp));
      // treeRoot goes along because relative paths in these fields start at the root of the tree,
      // or of the template copy, that the component is in.
      pending.push_back({raw, type, &c, treeRoot, where + ": " + typeName, {"type", "enabled"}});
    }
  }

  // Fills `o` (already under its parent, so that paths in errors are whole) from `v`.
  void fillObject(Object& o, const Value& v, const std::string& file, Object* treeRoot,
                  bool keepName) {
    if (!v.isObject()) {
      error(whereObject(file, o) + ": expected an object");
      return;
    }
    // An entry with "template" takes another route altogether: its other keys are applied on top
    // of the copied tree.
    if (v.find("template")) {
      fillInstance(o, v, file);
      return;
    }
    // The name first: every later error names the object by its path.
    if (const Value* n = v.find("name")) {
      // A '/' would split the name in object paths, so no path could reach the object. With
      // keepName the key is still checked but ignored: a template's root goes by the name it is
      // registered under.
      if (!n->isString() || n->asString().empty() || n->asString().find('/') != std::string::npos)
        error(whereObject(file, o) + ": key 'name' must be a non-empty name without '/'");
      else if (!keepName)
        o.name = n->asString();
    }
    // Remembered and handled after the loop: keys come in any order, and the object's own settings
    // should be in place before its components and children are made.
    const Value* components = nullptr;
    const Value* children = nullptr;
    for (const auto& [key, val] : v.members()) {
      std::string where = whereObject(file, o);
      if (key == "name") {
        continue;
      } else if (key == "tag") {
        if (val.isString())
          o.tag = val.asString();
        else
          error(where + ": key 'tag' must be a string");
      } else if (key == "layer") {
        // Stays -1 for anything but a string, so the number and name cases below cannot both
        // apply.
        int named = val.isString() ? layerNamed(val.asString()) : -1;
        // Layers run from 0 to 31: 31 passes, 32 and 3.5 do not. The isNumber() test comes first
        // and guards the asNumber() calls after it.
        bool number = val.isNumber() && std::floor(val.asNumber()) == val.asNumber() &&
                      val.asNumber() >= 0 && val.asNumber() <= 31;
        if (number && namesRequired)
          error(where + ": key 'layer': layer " + std::to_string(int(val.asNumber())) +
                " is given by its number: write its name as physics.json has it");
        else if (number)
          o.layer = static_cast<int>(val.asNumber());
        else if (named >= 0 && named <= 31)
          o.layer = named;
        else if (val.isString())
          error(where + ": key 'layer': no physics layer named '" + val.asString() +
                "' in physics.json");
        else
          error(where + ": key 'layer' must be a layer name or a whole number from 0 to 31");
      } else if (key == "active") {
        if (val.isBool())
          o.setActive(val.asBool());
        else
          error(where + ": key 'active' must be true or false");
      } else if (key == "position") {
        // The default z matters for two-element arrays: [4, 2] sets (4, 2, 0). On a template copy
        // this replaces the whole position, so a z set by the template is lost too.
        float p[3] = {0, 0, 0};
        if (readVector(val, p, 2, 3))
          o.setLocalPosition({p[0], p[1], p[2]});
        else
          error(where + ": key 'position' must be [x, y] or [x, y, z]");
      } else if (key == "rotation") {
        float e[3] = {0, 0, 0};
        // A plain number turns about z only; an array must have all three angles.
        if (val.isNumber())
          o.setLocalRotation(static_cast<float>(val.asNumber()));
        else if (readVector(val, e, 3, 3))
          o.setLocalEuler({e[0], e[1], e[2]});
        else
          error(where + ": key 'rotation' must be degrees about z or [x, y, z]");
      } else if (key == "scale") {
        // Here a missing z is 1, not 0: [2, 2] scales by (2, 2, 1).
        float s[3] = {1, 1, 1};
        if (readVector(val, s, 2, 3))
          o.setLocalScale({s[0], s[1], s[2]});
        else
          error(where + ": key 'scale' must be [sx, sy] or [sx, sy, sz]");
      } else if (key == "components") {
        components = &val;
      } else if (key == "children") {
        children = &val;
      } else {
        error(where + ": unknown key '" + key + "'");
      }
    }
    // Components come before children, so a parent's pending fields are read before those of the
    // objects under it.
    if (components) stageComponents(o, *components, file, treeRoot);
    if (children) {
      if (!children->isArray()) {
        error(whereObject(file, o) + ": key 'children' must be an array");
        return;
      }
      for (const Value& c : children->items()) {
        Object* child = o.addChild(std::make_unique<Object>("Object"));
        fillObject(*child, c, file, treeRoot, false);
      }
    }
  }

  // {"template": "EnemyFighter", "name": ..., "position": ...}: a copy of the template's tree
  // in place, as if it had been instantiated there. Paths inside the copy are relative to the
  // copy's root; the entry may set the root's name, tag, layer, active flag and pose only.
  void fillInstance(Object& o, const Value& v, const std::string& file) {
    std::string where = whereObject(file, o);
    const Value& t = v["template"];
    if (!t.isString()) {
      error(where + ": key 'template' must name a template");
      return;
    }
    const std::string& name = t.asString();
    // Catches loops of any length. If A copies B and B copies A, `expanding` holds A and B when A
    // is named again, and the recursion stops there.
    if (std::find(expanding.begin(), expanding.end(), name) != expanding.end()) {
      error(where + ": template '" + name + "' would contain itself");
      return;
    }
    // The pointer outlives the recursion below: that may add entries to templateSources, but a
    // std::map does not move the ones it has.
    const TemplateSource* source = templateSource(name);
    if (!source) {
      error(where + ": template '" + name + "' not found");
      return;
    }
    expanding.push_back(name);
    // `&o` becomes the tree root, so relative paths in the template's components resolve inside
    // this copy, not in the tree around it.
    fillObject(o, *source->tree, source->file, &o, false);
    expanding.pop_back();
    // The entry without "template", which would send fillObject() straight back here. It is a
    // local value, so no pending field may point into it; refusing "components" and "children"
    // ensures that.
    Value overrides = Value::object();
    for (const auto& [key, val] : v.members()) {
      if (key == "template") continue;
      if (key == "components" || key == "children")
        error(where + ": a copy of template '" + name + "' takes no '" + key + "'");
      else
        overrides.set(key, val);
    }
    // A second fill over the finished copy: keys the entry gives win, and those it leaves out keep
    // the template's values.
    fillObject(o, overrides, file, &o, false);
  }

  // Finds the JSON of a template, reading its file on demand, so a template can copy one whose
  // turn comes later. Null when there is no such file or it could not be read; the caller then
  // adds its own error.
  const TemplateSource* templateSource(const std::string& name) {
    auto it = templateSources.find(name);
    if (it != templateSources.end()) return &it->second;
    for (const std::string& folder : templateFolders) {
      std::string f = (fs::path(folder) / (name + ".json")).string();
      std::error_code ec;
      if (!fs::is_regular_file(f, ec)) continue;
      if (!hasTemplate(name)) {
        // Staged in full, so the template also reaches the scene at commit. When its turn in the
        // file list comes, hasTemplate() skips it.
        stageTemplateFile(f);
      } else if (const Value* doc = readDocument(f)) {
        // The scene already has this template, but as a built object and not as JSON. The file is
        // read again just to copy from, and nothing is staged.
        templateSources[name] = {doc, f};
      }
      it = templateSources.find(name);
      // The loop must end here: staging may have appended to templateFolders, which would
      // invalidate the iteration.
      return it == templateSources.end() ? nullptr : &it->second;
    }
    return nullptr;
  }

  // Makes a tree outside any scene. With `name` the root keeps that name whatever the JSON says;
  // otherwise it is "Object" until a "name" key is read.
  std::unique_ptr<Object> buildTree(const Value& v, const std::string& file,
                                    const std::string* name) {
    auto root = std::make_unique<Object>(name ? *name : "Object");
    fillObject(*root, v, file, root.get(), name != nullptr);
    return root;
  }

  void stageTemplate(const std::string& name, const Value& tree, const std::string& file) {
    if (!scene) {
      error(file + ": templates need a scene to live in");
      return;
    }
    // The first template of a name wins; a later one, or one the scene already holds, is passed
    // over without an error.
    if (hasTemplate(name)) return;
    templateSources[name] = {&tree, file};
    // On the stack while its own tree is built, so a copy of itself anywhere below is refused.
    expanding.push_back(name);
    std::unique_ptr<Object> built = buildTree(tree, file, &name);
    expanding.pop_back();
    stagedTemplates.push_back({name, std::move(built)});
  }

  void stageTemplateFile(const std::string& file) {
    std::string folder = fs::path(file).parent_path().string();
    // Done before the early return below: even when this template is skipped, its neighbours can
    // then be found by name.
    if (std::find(templateFolders.begin(), templateFolders.end(), folder) == templateFolders.end())
      templateFolders.push_back(folder);
    if (hasTemplate(stem(file))) return;
    if (const Value* doc = readDocument(file)) stageTemplate(stem(file), *doc, file);
  }

  void stageSceneFile(const std::string& file) {
    if (!scene) {
      error(file + ": a scene file needs a scene to load into");
      return;
    }
    if (stagedScene) {
      error(file + ": one scene file per load");
      return;
    }
    const Value* doc = readDocument(file);
    if (!doc) return;
    if (!doc->isObject()) {
      error(file + ": expected an object with \"name\" and \"objects\"");
      return;
    }
    // The file's stem is the scene's name unless a "name" key replaces it.
    StagedScene staged{stem(file), {}};
    const Value* templates = nullptr;
    const Value* objects = nullptr;
    for (const auto& [key, v] : doc->members()) {
      if (key == "name") {
        if (v.isString())
          staged.name = v.asString();
        else
          error(file + ": key 'name' must be a string");
      } else if (key == "templates") {
        templates = &v;
      } else if (key == "objects") {
        objects = &v;
      } else {
        error(file + ": unknown key '" + key + "'");
      }
    }
    // Templates first, so that objects (and the templates themselves) can name them.
    std::string templateDir = (fs::path(file).parent_path().parent_path() / "templates").string();
    // For "data/scenes/menu.json" this is "data/templates". It is added whether or not "templates"
    // is given, so objects can also copy a template the list leaves out.
    templateFolders.push_back(templateDir);
    if (!templates) {
      // Without a "templates" key the whole folder is loaded; a scene with no such folder is not
      // an error. An empty array loads none up front.
      if (isDir(templateDir))
        for (const auto& f : jsonFilesIn(templateDir)) stageTemplateFile(f);
    } else if (!templates->isArray()) {
      error(file + ": key 'templates' must be an array of template names");
    } else {
      for (const Value& t : templates->items()) {
        if (!t.isString()) {
          error(file + ": key 'templates' must be an array of template names");
          continue;
        }
        std::string f = (fs::path(templateDir) / (t.asString() + ".json")).string();
        // Tested before the file is looked for, so a template added by other means needs no file
        // here.
        if (hasTemplate(t.asString())) continue;
        if (!fs::exists(f)) {
          error(file + ": template '" + t.asString() + "' not found (no " + f + ")");
          continue;
        }
        stageTemplateFile(f);
      }
    }
    if (objects && !objects->isArray()) {
      error(file + ": key 'objects' must be an array");
      // Forgotten after the error, so the loop below does not walk something that is no array.
      objects = nullptr;
    }
    stagedScene = std::move(staged);
    if (objects)
      for (const Value& o : objects->items())
        stagedScene->objects.push_back(buildTree(o, file, nullptr));
  }

  // ---- Pass 2 ----------------------------------------------------------------------------

  class Context : public LoadContext {
   public:
    Context(Batch& b, Object* treeRoot) : b_(b), treeRoot_(treeRoot) {}
    Object* resolveObject(std::string_view path) override {
      constexpr std::string_view kTemplate = "template:";
      // Three forms of path: "template:Name", "/Top/Below" from the top of the scene, and anything
      // else relative to the tree root.
      if (path.substr(0, kTemplate.size()) == kTemplate) {
        std::string_view name = path.substr(kTemplate.size());
        for (const auto& t : b_.stagedTemplates)
          if (t.name == name) return t.tree.get();
        return b_.scene ? b_.scene->findTemplate(name) : nullptr;
      }
      if (!path.empty() && path.front() == '/') {
        std::string_view rest = path.substr(1);
        // "/Player/Gun" gives top "Player" and below "Gun"; "/Player" has no second slash, so
        // below is empty.
        size_t slash = rest.find('/');
        std::string_view top = rest.substr(0, slash);
        std::string_view below = slash == std::string_view::npos ? "" : rest.substr(slash + 1);
        // The first staged object named `top` decides, even when nothing is found under it. The
        // live scene is searched only when no staged object has that name.
        if (b_.stagedScene)
          for (const auto& o : b_.stagedScene->objects)
            if (o->name == top) return o->find(below);
        return b_.scene ? b_.scene->rootObject()->find(rest) : nullptr;
      }
      // Assets have no tree, so a relative path in one of them finds nothing.
      return treeRoot_ ? treeRoot_->find(path) : nullptr;
    }
    Asset* resolveAsset(std::string_view kind, std::string_view id) override {
      const TypeInfo* wanted = TypeRegistry::find(kind);
      // Backwards, so of two staged assets with the same id the later one is found. isA() lets a
      // field that asks for a base kind accept a derived one.
      for (auto it = b_.stagedAssets.rbegin(); it != b_.stagedAssets.rend(); ++it) {
        Asset* a = it->asset.get();
        if (a->assetKey == id && wanted && a->typeInfo().isA(*wanted)) return a;
      }
      return b_.assets.find(kind, id);
    }
    void fail(std::string message) override { details.push_back(std::move(message)); }
    bool knowsName(std::string_view kind, std::string_view name) override {
      auto it = b_.knownNames.find(kind);
      // A kind nobody registered a check for passes: names are checked only where knowNames()
      // supplied the means.
      return it == b_.knownNames.end() || it->second(name);
    }
    int layerNamed(std::string_view name) override { return b_.layerNamed(name); }
    bool namesRequired() const override { return b_.namesRequired; }

    std::vector<std::string> details;

   private:
    Batch& b_;
    Object* treeRoot_;
  };

  // Pass 2 for one asset or component. The JSON's keys drive it, so a field the file leaves out
  // keeps the value its constructor gave it.
  void readFields(const Pending& p) {
    for (const auto& [key, value] : p.json->members()) {
      if (std::find(p.ignored.begin(), p.ignored.end(), key) != p.ignored.end()) continue;
      const FieldInfo* f = p.type->field(key);
      if (!f) {
        error(p.where + ": unknown key '" + key + "'");
        continue;
      }
      // A new context per field, so the details gathered belong to this key alone.
      Context ctx(*this, p.treeRoot);
      bool ok = f->read(p.owner, value, ctx);
      // Both are needed: a reader may return true and still have reported a failure.
      if (ok && ctx.details.empty()) continue;
      // Codecs report from the inside out; read outermost first.
      std::string why;
      // If a reader reported "not a number" and then "item 2", the message reads "item 2: not a
      // number".
      for (auto it = ctx.details.rbegin(); it != ctx.details.rend(); ++it)
        why += (why.empty() ? "" : ": ") + *it;
      error(p.where + ": key '" + key + "': " + (why.empty() ? "bad value" : why));
    }
  }

  // ---- Commit ----------------------------------------------------------------------------

  void commit() {
    for (auto& a : stagedAssets) {
      // Copied beforehand: the order of evaluating arguments is open, and within one call the move
      // could empty the pointer before the key is read.
      std::string key = a.asset->assetKey;
      assets.add(std::move(key), std::move(a.asset));
    }
    // No null check is needed here: without a scene, stageTemplate() and stageSceneFile() record
    // an error, and commit() is not reached.
    for (auto& t : stagedTemplates) scene->addTemplate(t.name, std::move(t.tree));
    if (stagedScene) {
      scene->name = stagedScene->name;
      // Adopt every tree asleep, then wake them in file order: a component's onCreate can
      // then find any object of the scene.
      std::vector<std::pair<Object*, bool>> tops;
      for (auto& o : stagedScene->objects) {
        // Noted before the object is put to sleep, so one the file marks inactive is still
        // inactive at the end.
        bool active = o->activeSelf();
        o->setActive(false);
        tops.emplace_back(scene->adopt(std::move(o)), active);
      }
      for (auto& [o, active] : tops) o->setActive(active);
    }
  }

  // The order carries the dependencies: templates before the scene that copies them, and all
  // staging before the first field is read.
  void run() {
    for (const auto& d : assetDirs) {
      if (!isDir(d)) error(d + ": no such folder");
      // Folder contents go after the files asked for by name, whatever the order of the add calls.
      for (const auto& f : jsonFilesIn(d)) assetFiles.push_back(f);
    }
    for (const auto& f : assetFiles) stageAssetFile(f);
    for (const auto& d : templateDirs) {
      if (!isDir(d)) error(d + ": no such folder");
      for (const auto& f : jsonFilesIn(d)) templateFiles.push_back(f);
    }
    for (const auto& f : templateFiles) stageTemplateFile(f);
    for (auto& t : givenTemplates) stageTemplate(t.name, t.tree, t.source);
    // A second scene file is reported by stageSceneFile(), not ignored.
    for (const auto& f : sceneFiles) stageSceneFile(f);
    // Only now can a field refer to something defined later, in the same file or another.
    for (const auto& p : pending) readFields(p);
    if (result.ok()) commit();
  }
};

SceneLoader::SceneLoader(Scene* scene, AssetRegistry& assets)
    : batch_(std::make_unique<Batch>(scene, assets)) {}
SceneLoader::~SceneLoader() = default;

void SceneLoader::addAssetFile(const std::string& file) {
  batch_->assetFiles.push_back(file);
}
void SceneLoader::addAssetDir(const std::string& dir) {
  batch_->assetDirs.push_back(dir);
}
void SceneLoader::addTemplateFile(const std::string& file) {
  batch_->templateFiles.push_back(file);
}
void SceneLoader::addTemplateDir(const std::string& dir) {
  batch_->templateDirs.push_back(dir);
}
void SceneLoader::addTemplateValue(std::string name, Value tree, std::string source) {
  batch_->givenTemplates.push_back({std::move(name), std::move(tree), std::move(source)});
}
void SceneLoader::addSceneFile(const std::string& file) {
  batch_->sceneFiles.push_back(file);
}

// Like requireNames() and knowNames(), this holds for the next run only, since the Batch that
// stores it is replaced.
void SceneLoader::nameLayers(std::function<int(std::string_view)> layerOf) {
  batch_->layerOf = std::move(layerOf);
}

void SceneLoader::requireNames(bool required) {
  batch_->namesRequired = required;
}

// One check per kind: a second call for the same kind replaces the first.
void SceneLoader::knowNames(const std::string& kind, std::function<bool(std::string_view)> exists) {
  batch_->knownNames[kind] = std::move(exists);
}

LoadResult SceneLoader::run() {
  try {
    batch_->run();
  } catch (const std::exception& e) {
    // An exception becomes one more error line, after those already gathered, so callers have a
    // single way to learn of failure.
    batch_->error(std::string("loading stopped: ") + e.what());
  }
  LoadResult r = std::move(batch_->result);
  // The scene and registry carry over; queued files, name checks and settings do not, and must be
  // given again before another run.
  batch_ = std::make_unique<Batch>(batch_->scene, batch_->assets);
  return r;
}

// Uses the registry among the scene's services; the overload below takes one from the caller.
LoadResult loadTemplates(Scene& scene, const std::string& dir) {
  return loadTemplates(scene, dir, scene.service<AssetRegistry>());
}
LoadResult loadTemplates(Scene& scene, const std::string& dir, AssetRegistry& assets) {
  SceneLoader l(&scene, assets);
  l.addTemplateDir(dir);
  return l.run();
}
LoadResult loadScene(Scene& scene, const std::string& file) {
  return loadScene(scene, file, scene.service<AssetRegistry>());
}
// Reads no asset files: asset ids named by the scene or its templates are looked up in `assets` as
// it stands, so assets have to be loaded first.
LoadResult loadScene(Scene& scene, const std::string& file, AssetRegistry& assets) {
  SceneLoader l(&scene, assets);
  l.addSceneFile(file);
  return l.run();
}

}  // namespace hb
