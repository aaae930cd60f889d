/*
 * Owns the game objects and runs their lives: it builds them from templates, scene files or
 * copies, wakes their components, steps the frame and destroys them. While buildDepth_ is above
 * zero nothing built here wakes, so Awake sees fields and references already filled. New
 * components wait in pending_, from which StartPending sorts them into the update lists and calls
 * Start. Step runs its phases in a fixed order and leaves destruction and scene changes to its
 * end. Destroyed objects are first flagged and stay in memory until a scene unload, while routines
 * and delayed calls are marked and swept later.
 */
#include "platform/World.h"

#include <algorithm>
#include <map>

#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Audio.h"
#include "platform/AudioSource.h"
#include "platform/Check.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SqliteDb.h"
#include "platform/Time.h"
#include "platform/RectTransform.h"
#include "platform/Widgets.h"

namespace eng {

namespace {
// The newest world; each remembers the one before it in previous_, so worlds must end in the
// reverse order of their making.
World* gCurrent = nullptr;
// Ended routine entries kept for reuse; more than a fight ever has running at once.
constexpr size_t kSpareRoutines = 64;

// A local static is constructed on first use, so scenes registered while other files' statics
// initialise find the map ready. std::less<> lets a string_view be looked up without making a
// string.
std::map<std::string, World::SceneBuilder, std::less<>>& SceneBuilders() {
  static std::map<std::string, World::SceneBuilder, std::less<>> builders;
  return builders;
}

std::vector<std::function<void()>>& SceneResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

void RunSceneResets() {
  for (const auto& reset : SceneResets()) reset();
}

// Objects built from data wait for their fields before they wake.
struct BuildScope {
  // A count rather than a flag, because builds nest: an inner one that ends must not let the outer
  // one's objects wake.
  explicit BuildScope(int& depth) : d(depth) { ++d; }
  ~BuildScope() { --d; }
  int& d;
};
}  // namespace

World::World(std::uint64_t seed) {
  previous_ = gCurrent;
  gCurrent = this;
  random.Seed(seed);
  Log::SetClock(0.0);
  // Run for a new world as for a scene load, so static state left by an earlier world does not
  // reach this one.
  RunSceneResets();
  // Its room taken now, so the list never grows in a frame the first time many routines end at once.
  spareRoutines_.reserve(kSpareRoutines);
}

void World::ResetOnSceneLoad(std::function<void()> reset) { SceneResets().push_back(std::move(reset)); }

World::~World() {
  for (auto& e : routines_) {
    // Frees a chain of nested routines from the innermost outwards. The parent is read first,
    // since the promise dies with its frame.
    for (Routine::Handle h = e->current; h;) {
      Routine::Handle parent = h.promise().parent;
      h.destroy();
      h = parent;
    }
  }
  routines_.clear();
  for (auto& o : objects_) {
    for (auto& c : o->components_) {
      // Components that never woke get no OnDestroy. The systems and all objects still exist here,
      // so the callback may use them; they go in the steps below.
      if (c->awoken_ && !c->destroyed_) c->OnDestroy();
      c->destroyed_ = true;
    }
  }
  systems_.clear();
  systemOrder_.clear();
  objects_.clear();
  // Restored last, so World::Current() still gives this world during the callbacks above.
  gCurrent = previous_;
}

World& World::Current() {
  MMA_CHECK(gCurrent, "World::Current() with no world: an empty world stands in") {
    static World* standIn = new World(1);  // becomes current; never freed, as callers keep references
    return *standIn;
  }
  return *gCurrent;
}
bool World::HasCurrent() { return gCurrent != nullptr; }

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  // Objects are held by pointer, so their addresses stay the same when the list grows.
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  GameObject* o = objects_.back().get();
  if (parent) o->transform().SetParent(&parent->transform(), false);
  return o;
}

// Start is left to StartPending in each case. Awake and OnEnable run at once when no build is
// going on and the object is active; otherwise Awaken or ActivateComponents calls them later.
void World::Register(Component& c) {
  pending_.push_back(&c);
  if (buildDepth_ == 0 && c.owner_->activeInHierarchy()) {
    c.awoken_ = true;
    c.Awake();
    // Awake may have disabled or destroyed the component or hidden its object, so the state is
    // read again.
    if (c.enabled_ && !c.destroyed_ && c.owner_->activeInHierarchy()) EnableComponent(c);
  }
}

void World::EnableComponent(Component& c) {
  if (c.enabledCalled_) return;
  // Set before the call, so an OnEnable that leads back here does not run twice. With
  // DisableComponent this keeps OnEnable and OnDisable in strict pairs.
  c.enabledCalled_ = true;
  c.OnEnable();
}

void World::DisableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  c.OnDisable();
}

// Wakes what a finished build left asleep on one object. Components of an inactive object stay as
// they are until ActivateComponents reaches them.
void World::Awaken(GameObject& o) {
  // Index loops: Awake may add components.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_ || c.awoken_ || !o.activeInHierarchy()) continue;
    // Marked first: an Awake that hides and shows its own object would otherwise be called again
    // through ActivateComponents.
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && o.activeInHierarchy()) EnableComponent(c);
  }
}

void World::ActivateComponents(GameObject& o) {
  // During a build the fields may still be missing; Awaken does this work once the build is over.
  if (buildDepth_ > 0) return;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_ || !o.activeInHierarchy()) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    if (c.enabled_ && o.activeInHierarchy()) EnableComponent(c);
  }
}

void World::DeactivateComponents(GameObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    DisableComponent(c);
  }
  // Routines end for good when their object is hidden, while delayed calls go on, since RunInvokes
  // asks only whether the owner is destroyed.
  StopRoutinesOfObject(o);
}

namespace {
// Lists parents before their children. Cloning relies on this order to find the copy of a parent,
// and waking follows it too.
void CollectHierarchy(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (Transform* c : o.transform().children()) CollectHierarchy(*c->gameObject(), out);
}

std::string ObjectPath(const GameObject& o) {
  std::string path = o.name;
  for (const Transform* p = o.transform().parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
  return path;
}

// Children deeper than this are content gone wrong (the build recurses once per level).
constexpr int kMaxChildDepth = 64;
// Templates nested deeper than this (one naming itself) are content gone wrong too.
constexpr int kMaxTemplateNesting = 16;
// Counts levels of "children" across the whole running build, including templates nested inside
// it.
int gChildDepth = 0;

// A text field of a node; a value of another type warns and counts as absent.
std::string TextField(const Json& node, const char* key, const char* def, const std::string& source) {
  const auto it = node.find(key);
  if (it == node.end()) return def;
  if (it->is_string()) return it->get<std::string>();
  Log::Warning(std::string("Field ") + key + " is not a text in " + source + "; skipped");
  return def;
}

void ApplyTransform(const Json& node, GameObject& o) {
  // Keys that are absent leave the value alone, so a template placed by a node keeps its own
  // transform where the node gives none.
  if (auto it = node.find("position"); it != node.end()) it->get_to(o.transform().localPosition);
  if (auto it = node.find("rotation"); it != node.end()) it->get_to(o.transform().localRotation);
  if (auto it = node.find("scale"); it != node.end()) it->get_to(o.transform().localScale);
}
}  // namespace

namespace {
// The node of a scene's object list at a path of object names ("Fight/Controller"); null when none.
Json* NodeAt(Json& objects, std::string_view path) {
  // For "Fight/Controller" the first turn finds Fight in the list and moves to its children, the
  // second finds Controller there. Among siblings of one name the first is taken.
  Json* list = &objects;
  Json* node = nullptr;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    node = nullptr;
    if (!list || !list->is_array()) return nullptr;
    for (Json& n : *list) {
      if (n.is_object() && n.value("name", "") == part) {
        node = &n;
        break;
      }
    }
    if (!node) return nullptr;
    auto kids = node->find("children");
    // Null when the node has no children; that is an error only if the path has parts left, which
    // the next turn finds out.
    list = kids != node->end() ? &*kids : nullptr;
  }
  return node;
}

// Applies one patch to the node it names (fields merged into named components, components
// switched, components and children added, the object shown or hidden).
void PatchNode(Json& target, const Json& patch, const std::string& source, const std::string& path) {
  Json* node = &target;
  // "fields" merge into a named component's fields, "enabled" switches it.
  for (const char* key : {"fields", "enabled"}) {
    auto f = patch.find(key);
    if (f == patch.end() || !f->is_object()) continue;
    // Fields merge key by key: a patch that gives one field of a component replaces that field and
    // keeps the others. The first component of the type is the one patched.
    for (const auto& [type, value] : f->items()) {
      Json* comp = nullptr;
      if (auto comps = node->find("components"); comps != node->end() && comps->is_array()) {
        for (Json& c : *comps) {
          if (c.is_object() && c.value("type", "") == type) {
            comp = &c;
            break;
          }
        }
      }
      if (!comp) {
        Log::Warning("Patch of " + source + ": object " + path + " has no component " + type + "; skipped");
      } else if (key[0] == 'f' && value.is_object()) {
        (*comp)["fields"].update(value);
      } else if (key[0] == 'e' && value.is_boolean()) {
        (*comp)["enabled"] = value;
      }
    }
  }
  for (const char* key : {"components", "children"}) {
    auto add = patch.find(key);
    if (add == patch.end() || !add->is_array()) continue;
    // Indexing adds the key when the node lacks it; the new entry, or one of a wrong type, then
    // becomes an empty list. Additions go behind what the node has.
    Json& list = (*node)[key];
    if (!list.is_array()) list = Json::array();
    for (const Json& n : *add) list.push_back(n);
  }
  if (auto a = patch.find("active"); a != patch.end() && a->is_boolean()) (*node)["active"] = *a;
}

// A missing path and an empty one look the same to callers: ApplyPatch refuses both,
// PatchedTemplate takes both as the template's root.
std::string PatchPath(const Json& patch) {
  const auto p = patch.is_object() ? patch.find("path") : patch.end();
  return p != patch.end() && p->is_string() ? p->get<std::string>() : std::string();
}

void ApplyPatch(Json& objects, const Json& patch, const std::string& source) {
  const std::string path = PatchPath(patch);
  Json* node = path.empty() ? nullptr : NodeAt(objects, path);
  if (!node) {
    Log::Warning("Patch of " + source + " names no object of its base: \"" + path + "\"; skipped");
    return;
  }
  PatchNode(*node, patch, source, path);
}

// A template node's "patches": paths under the template's root ("" is the root itself), applied
// to a copy of the template's data before it is built.
Json PatchedTemplate(const Template& sub, const Json& patches, const std::string& source) {
  // A copy, since other builds share the template's own data.
  Json data = sub.data();
  for (const Json& patch : patches) {
    const std::string path = PatchPath(patch);
    Json* node = &data;
    if (!path.empty()) {
      // Paths start below the root, so the search begins in its children and the root's own name
      // is no part of the path.
      auto kids = data.find("children");
      node = kids != data.end() ? NodeAt(*kids, path) : nullptr;
    }
    if (!node || !patch.is_object()) {
      Log::Warning("Patch of " + source + " names no object of " + sub.path() + ": \"" + path + "\"; skipped");
      continue;
    }
    PatchNode(*node, patch, source, path.empty() ? sub.path() : path);
  }
  return data;
}
}  // namespace

// Builds one template node and its children; value fields are read at once, references once the
// whole template exists, since they are paths relative to the template's root.
static GameObject* BuildTemplateNode(World& w, const Json& node, GameObject* parent, const std::string& source,
                                     std::vector<std::pair<Component*, const Json*>>& refs, int nesting);

// rootName, when given, renames the root before its references are checked, so a warning names the
// object as the scene will know it.
static GameObject* BuildTemplate(World& w, const Json& data, GameObject* parent, const std::string& source, int nesting,
                                 std::string_view rootName = {}) {
  // Holds pointers into `data`, which must therefore outlive this call. A nested template comes
  // through here with a list of its own, so its references resolve against its own root.
  std::vector<std::pair<Component*, const Json*>> refs;
  GameObject* root = BuildTemplateNode(w, data, parent, source, refs, nesting);
  if (!root) return nullptr;
  if (!rootName.empty()) root->name = std::string(rootName);
  const RefResolver resolver(root);
  for (auto& [c, fields] : refs) {
    for (const FieldInfo& f : c->Type().fields) {
      if (!f.readRef) continue;
      auto it = fields->find(f.name);
      if (it == fields->end()) continue;
      // Caught for each field, so one malformed reference does not cost the component its others.
      try {
        RefMiss miss;
        if (!f.readRef(*c, *it, resolver, miss)) {
          w.WarnOnce("Unresolved reference in " + w.LoadContext(source) + ": object " + ObjectPath(*c->gameObject()) +
                     ", field " + c->Type().name + "." + f.name + " = \"" + miss.path + "\": " + miss.missing);
        }
      } catch (const Json::exception& e) {
        Log::Warning("Bad reference " + f.name + " of " + c->Type().name + " in " + source + ": " + e.what());
      }
    }
  }
  return root;
}

static GameObject* BuildTemplateNode(World& w, const Json& node, GameObject* parent, const std::string& source,
                                     std::vector<std::pair<Component*, const Json*>>& refs, int nesting) {
  if (!node.is_object()) {
    // A null entry is passed over without a warning.
    if (!node.is_null()) Log::Warning("An object of " + source + " is not a JSON object; skipped");
    return nullptr;
  }
  if (gChildDepth >= kMaxChildDepth) {
    Log::Warning("Children nest deeper than " + std::to_string(kMaxChildDepth) + " in " + source + "; skipped");
    return nullptr;
  }
  if (auto inc = node.find("template"); inc != node.end() && inc->is_string()) {
    // The outermost data has nesting 0. An include met at nesting 16 is still built, one at 17 is
    // refused, which ends a template that names itself.
    if (nesting > kMaxTemplateNesting) {
      Log::Warning("Templates nest too deeply in " + source);
      return nullptr;
    }
    const Template* sub = Resources::Load(inc->get<std::string>());
    if (!sub) return nullptr;
    auto n = node.find("name");
    const auto patches = node.find("patches");
    // An empty patch list counts as none, so the shared template is built directly.
    const bool patched = patches != node.end() && patches->is_array() && !patches->empty();
    // Patched copies are made once per template and patch list, not at every load of the scene.
    const Template* built = !patched ? sub
                                     : Resources::Derived(sub->path() + '\n' + patches->dump(), sub->path(), [&] {
                                         return PatchedTemplate(*sub, *patches, source);
                                       });
    GameObject* o = BuildTemplate(w, built->data(), parent, sub->path(), nesting + 1,
                                  n != node.end() && n->is_string() ? n->get_ref<const std::string&>() : "");
    if (!o) return nullptr;
    // A node that names a template gives it a name, tag, transform and active state. Its own
    // components and children are not read here; deeper changes go through "patches".
    if (auto t = node.find("tag"); t != node.end() && t->is_string()) o->tag = t->get<std::string>();
    ApplyTransform(node, *o);
    if (auto a = node.find("active"); a != node.end() && a->is_boolean()) o->SetActive(a->get<bool>());
    return o;
  }
  GameObject* o = w.CreateObject(TextField(node, "name", "GameObject", source), parent);
  o->tag = TextField(node, "tag", "Untagged", source);
  if (auto layer = node.find("layer"); layer != node.end()) {
    if (layer->is_number_integer()) {
      o->layer = layer->get<int>();
    } else {
      Log::Warning("Field layer of " + o->name + " is not a whole number in " + source + "; skipped");
    }
  }
  try {
    // Read in the order position, rotation, scale; a malformed one leaves itself and those after
    // it at their defaults, and the object is still built.
    ApplyTransform(node, *o);
  } catch (const Json::exception& e) {
    Log::Warning("Bad transform of " + o->name + " in " + source + ": " + e.what());
  }
  if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
    for (const Json& cj : *comps) {
      if (!cj.is_object()) {
        Log::Warning("A component of " + o->name + " is not a JSON object in " + source + "; skipped");
        continue;
      }
      const std::string typeName = TextField(cj, "type", "", source);
      const TypeInfo* type = TypeRegistry::Find(typeName);
      // A type may be registered without a way to create it; it is then treated like an unknown
      // one.
      if (!type || !type->create) {
        Log::Warning("Unknown component type '" + typeName + "' in " + source);
        continue;
      }
      Component* c = o->AddComponent(*type);
      if (auto en = cj.find("enabled"); en != cj.end() && en->is_boolean()) c->SetEnabled(en->get<bool>());
      auto fields = cj.find("fields");
      if (fields == cj.end() || !fields->is_object()) continue;
      for (auto it = fields->begin(); it != fields->end(); ++it) {
        const FieldInfo* f = type->FindField(it.key());
        if (!f) {
          Log::Warning("Unknown field " + it.key() + " of " + typeName + " in " + source);
          continue;
        }
        // A field without a value reader is passed over here. If it is a reference, BuildTemplate
        // reads it when the whole hierarchy stands.
        if (!f->read) continue;
        try {
          f->read(*c, it.value());
        } catch (const Json::exception& e) {
          Log::Warning("Bad value of " + it.key() + " of " + typeName + " in " + source + ": " + e.what());
        }
      }
      // Kept even if a value failed to parse, since the component's references may still be good.
      refs.emplace_back(c, &*fields);
    }
  }
  if (auto kids = node.find("children"); kids != node.end() && kids->is_array()) {
    ++gChildDepth;
    // The same `refs` list goes down to the children, so one pass at the root resolves the
    // references of the whole template.
    for (const Json& k : *kids) BuildTemplateNode(w, k, o, source, refs, nesting);
    --gChildDepth;
  }
  if (node.contains("active") && node["active"].is_boolean()) o->SetActive(node["active"].get<bool>());
  return o;
}

// Builds the template under `parent` with its own transform, wakes it and returns the root, named
// after the template with "(Clone)" behind.
GameObject* World::Instantiate(const Template& tpl, GameObject* parent) {
  return InstantiateTemplate(tpl, parent, nullptr, nullptr);
}

GameObject* World::Instantiate(const Template& tpl, const Vec3& position, const Quat& rotation, GameObject* parent) {
  return InstantiateTemplate(tpl, parent, &position, &rotation);
}

GameObject* World::InstantiateTemplate(const Template& tpl, GameObject* parent, const Vec3* position,
                                       const Quat* rotation) {
  GameObject* root = nullptr;
  {
    // The block ends the scope before the waking below, which must see the depth without this
    // build.
    BuildScope scope(buildDepth_);
    root = BuildTemplate(*this, tpl.data(), parent, tpl.path(), 0, tpl.name() + "(Clone)");
    if (!root) return nullptr;
    // Set after the build, so it wins over the transform in the template's data, and before Awake,
    // so components wake in their final place.
    if (position) root->transform().SetPosition(*position);
    if (rotation) root->transform().SetRotation(*rotation);
  }
  // Inside another build the new objects are left asleep, as the fields around them may not be
  // complete.
  if (buildDepth_ == 0) {
    // The list is taken before the first Awake, so children that wake handlers add are not part of
    // this pass; outside a build Register wakes their components itself.
    std::vector<GameObject*> all;
    CollectHierarchy(*root, all);
    for (GameObject* o : all) Awaken(*o);
    CheckBindings(root, tpl.path());
  }
  return root;
}

// Copies a live hierarchy in three steps: objects and components first, with a map from each
// original to its copy, then the active flags, then the references, which need both maps complete.
// Waking follows when the scope has closed.
GameObject* World::Instantiate(GameObject& original, GameObject* parent) {
  std::map<GameObject*, GameObject*> objMap;
  std::map<Component*, Component*> compMap;
  GameObject* root = nullptr;
  {
    BuildScope scope(buildDepth_);
    std::vector<GameObject*> src;
    CollectHierarchy(original, src);
    for (GameObject* s : src) {
      // The parent comes earlier in `src`, so its copy is already in the map.
      GameObject* p = s == &original ? parent : objMap.at(s->transform().parent()->gameObject());
      GameObject* o = CreateObject(s->name, p);
      o->tag = s->tag;
      o->layer = s->layer;
      o->transform().localPosition = s->transform().localPosition;
      o->transform().localRotation = s->transform().localRotation;
      o->transform().localScale = s->transform().localScale;
      objMap[s] = o;
      for (const auto& sc : s->components_) {
        if (sc->destroyed_) continue;
        if (!sc->Type().clone) {
          Log::Warning("Component " + sc->Type().name + " can't be copied; left out of the clone of " + original.name);
          continue;
        }
        std::unique_ptr<Component> c = sc->Type().clone(*sc);
        c->owner_ = o;
        // The copied component brings the original's life flags with it. Left as they are, it
        // would count as awoken and started, and its Awake and Start would not run.
        c->awoken_ = c->started_ = c->enabledCalled_ = c->destroyed_ = false;
        Component* raw = c.get();
        o->components_.push_back(std::move(c));
        compMap[sc.get()] = raw;
        // With the build scope open this just queues the component for StartPending.
        Register(*raw);
      }
    }
    // Written straight to the flag, so no activation code runs on the half-finished copy;
    // RefreshActive below works out the rest.
    for (GameObject* s : src) objMap.at(s)->activeSelf_ = s->activeSelf_;
    root = objMap.at(&original);
    root->name = original.name + "(Clone)";
    RefResolver resolver(root);
    // A reference to something inside the copied hierarchy moves to its copy, one to anything
    // outside stays: a copied button that names its own label gets the new label, but keeps a
    // shared controller elsewhere.
    resolver.remap = [&](GameObject* g) {
      auto it = objMap.find(g);
      return it == objMap.end() ? g : it->second;
    };
    resolver.remapComponent = [&](Component* c) {
      auto it = compMap.find(c);
      return it == compMap.end() ? c : it->second;
    };
    for (auto& [s, c] : compMap) {
      for (const FieldInfo& f : c->Type().fields) {
        if (f.remap) f.remap(*c, resolver);
      }
    }
    root->activeInHierarchy_ = !root->activeSelf_;  // force a refresh below
    root->RefreshActive(parent ? parent->activeInHierarchy() : true);
  }
  if (buildDepth_ == 0) {
    std::vector<GameObject*> all;
    CollectHierarchy(*root, all);
    for (GameObject* o : all) Awaken(*o);
  }
  return root;
}

void World::Destroy(GameObject* object, float delay) {
  if (!object || object->destroyed_) return;
  // Nothing happens yet: FlushDestroyed acts at the end of the frame in which the scaled time
  // reaches the due time, so a delay of 0 means this frame's end. Until then the object can still
  // be found. A second request is harmless, since DestroyNow skips destroyed objects.
  toDestroy_.emplace_back(object, clock.time + delay);
}

void World::Destroy(Component* component) {
  if (component && !component->destroyed_) componentsToDestroy_.push_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The whole hierarchy is kept by marking its root, because UnloadScene looks at that flag on
  // roots.
  Transform* root = object->transform().root();
  root->gameObject()->persistent_ = true;
}

// Finds active objects. A name without a slash matches at any depth, the earliest created first;
// with a slash the first part must name a root.
GameObject* World::Find(std::string_view nameOrPath) const {
  if (nameOrPath.empty()) return nullptr;
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    // A leading slash pins the search to roots: "/Menu" finds a root called Menu, while "Menu" may
    // find a child.
    if (path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& o : objects_) {
      if (o->destroyed_ || o->transform().parent() || o->name != rootName) continue;
      Transform* t = slash == std::string_view::npos ? &o->transform() : o->transform().Find(path.substr(slash + 1));
      // No return on a miss, because another root of the same name may hold the rest of the path.
      if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
  }
  for (const auto& o : objects_) {
    if (!o->destroyed_ && o->activeInHierarchy() && o->name == nameOrPath) return o.get();
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (!o->destroyed_ && o->activeInHierarchy() && o->tag == tag) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (!o->destroyed_ && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
  }
  return out;
}

// Inactive roots are included, unlike in the searches above.
std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (!o->destroyed_ && !o->transform().parent()) out.push_back(o.get());
  }
  return out;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) { SceneBuilders()[name] = std::move(builder); }

void World::UnregisterScene(const std::string& name) {
  if (auto it = SceneBuilders().find(name); it != SceneBuilders().end()) SceneBuilders().erase(it);
}

// The resource path of a scene file.
static std::string ScenePath(std::string_view name) { return "Scenes/" + std::string(name); }

bool World::SceneExists(std::string_view name) {
  return SceneBuilders().count(name) != 0 || Resources::Exists(ScenePath(name));
}

void World::ReadSceneAhead(std::string_view name) {
  // A builder takes precedence over a file of the same name in LoadSceneNow, so the file need not
  // be read.
  if (SceneBuilders().count(name) == 0) Resources::PrefetchTemplate(ScenePath(name));
}

std::vector<std::string> World::SceneNames() {
  // A set, so a scene known both as a builder and as a file is listed once, and the names come out
  // sorted.
  std::set<std::string> names;
  for (const auto& [name, builder] : SceneBuilders()) names.insert(name);
  // Drops the folder: "Scenes/Arena" becomes "Arena".
  for (const Template* t : Resources::LoadAll("Scenes")) names.insert(t->path().substr(t->path().find('/') + 1));
  return {names.begin(), names.end()};
}

void World::LoadScene(std::string_view name) {
  if (!SceneExists(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not a known scene");
    return;
  }
  // Just noted here; Step loads it at the end of the frame, when no component is running. Of
  // several requests in a frame the last one wins.
  pendingScene_ = std::string(name);
  sceneLoadPending_ = true;
}

namespace {
// Inactive animators bind when first shown (the ending's staff, the results board): their
// controllers are read and their runtimes sized with the scene, not in the frame that shows them.
// The names of sound sources are kept once here too, so the first sound of an object allocates nothing.
void PrepareHiddenParts(World& world) {
  Routine::ReserveFrames();
  for (Animator* a : world.FindObjectsOfType<Animator>(true)) {
    if (a->controller.empty()) continue;
    // An active animator has already woken, so making sure its controller is loaded is enough.
    if (a->gameObject()->activeInHierarchy()) {
      AnimatorController::Load(a->controller);
    } else {
      a->Prepare(a->controller);
    }
  }
  AudioSystem& audio = world.GetSystem<AudioSystem>();
  for (const AudioSource* s : world.FindObjectsOfType<AudioSource>(true)) audio.Intern(s->name());
  world.GetSystem<WidgetSystem>().ReserveRects(world.FindObjectsOfType<RectTransform>(true).size());
}
}  // namespace

namespace {
const Json& ListedObjects(const Template& t) {
  // Static because the function returns a reference, which must outlive the call.
  static const Json kNone = Json::array();
  const auto listed = t.data().find("objects");
  if (listed == t.data().end()) return kNone;
  if (listed->is_array()) return *listed;
  Log::Warning("Objects of " + t.path() + " are not a list; skipped");
  return kNone;
}

}  // namespace

// A scene file may build on another one ("base"): the base's objects with the "patches" applied
// (fields merged into named components, components switched, components and children added,
// objects shown or hidden), then its own objects.
static Json SceneObjects(const Template& t) {
  Json objects = ListedObjects(t);
  const auto base = t.data().find("base");
  // The caller has made sure that "base" exists; without it the iterator could not be read.
  const Template* b = base->is_string() ? Resources::Load(ScenePath(base->get_ref<const std::string&>())) : nullptr;
  // Bases go one level deep: a base that names another base is refused, and the scene is built
  // from its own objects alone.
  if (!b || b->data().contains("base")) {
    Log::Warning("Base of " + t.path() + " is not a scene file of its own; built without it");
    return objects;
  }
  // Copied, so the patches do not change the base's shared data.
  Json merged = ListedObjects(*b);
  if (auto patches = t.data().find("patches"); patches != t.data().end() && patches->is_array()) {
    for (const Json& p : *patches) ApplyPatch(merged, p, t.path());
  }
  // Appended after the patching, so patches reach the base's objects and not the scene's own. The
  // order also makes the scene's own objects the later ones.
  for (Json& o : objects) merged.push_back(std::move(o));
  return merged;
}

// Templates and controllers this large that the scene names are parsed on worker threads while it
// builds (the arenas' dressing, the fighters' half-megabyte controller); small ones cost less than
// a thread.
constexpr std::uintmax_t kReadAheadBytes = 16 * 1024;

// The controllers the scene's own animators name and its large templates, read on worker threads
// while the scene builds; the animators take them when they wake, the template nodes when they are
// built. Ahead of the load (`readSmall`), the small templates are read at once as well, and the
// templates those name, as deep as a build nests them.
static void PrefetchContent(const Json& nodes, bool readSmall, int nesting = 0);

static void PrefetchNode(const Json& node, bool readSmall, int nesting) {
  if (!node.is_object()) return;
  if (auto tpl = node.find("template"); tpl != node.end() && tpl->is_string()) {
    const std::string& path = tpl->get_ref<const std::string&>();
    Resources::PrefetchTemplate(path, kReadAheadBytes);
    // A template already being read is passed over; another one is loaded here and searched for
    // further content. The nesting limit ends the descent when a template names itself.
    if (readSmall && nesting < kMaxTemplateNesting && !Resources::BeingRead(path) && Resources::Exists(path)) {
      if (const Template* small = Resources::Load(path)) PrefetchNode(small->data(), true, nesting + 1);
    }
  }
  if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
    for (const Json& comp : *comps) {
      if (!comp.is_object()) continue;
      const auto type = comp.find("type");
      // Other component types carry no controller to read ahead.
      if (type == comp.end() || !type->is_string() || type->get_ref<const std::string&>() != "Animator") continue;
      const auto fields = comp.find("fields");
      if (fields == comp.end() || !fields->is_object()) continue;
      if (auto name = fields->find("controller"); name != fields->end() && name->is_string() &&
                                                  !name->get_ref<const std::string&>().empty()) {
        AnimatorController::Prefetch(name->get_ref<const std::string&>(), kReadAheadBytes);
      }
    }
  }
  // Nesting counts templates within templates, so going down to children does not raise it.
  if (auto kids = node.find("children"); kids != node.end()) PrefetchContent(*kids, readSmall, nesting);
}

static void PrefetchContent(const Json& nodes, bool readSmall, int nesting) {
  if (!nodes.is_array()) return;
  for (const Json& node : nodes) PrefetchNode(node, readSmall, nesting);
}

void World::ReadSceneContentAhead(std::string_view name) {
  const std::string path = ScenePath(name);
  if (SceneBuilders().count(name) != 0 || !Resources::Exists(path)) return;  // the load tells of a missing one
  const Template* t = Resources::Load(path);
  if (!t) return;
  // The build will use the base's objects as well, so their content is read ahead too.
  if (auto base = t->data().find("base"); base != t->data().end() && base->is_string()) {
    if (const Template* b = Resources::Load(ScenePath(base->get_ref<const std::string&>()))) PrefetchContent(ListedObjects(*b), true);
  }
  PrefetchContent(ListedObjects(*t), true);
}

// Replaces the scene at once, in this order: the old one is unloaded, static state reset, the new
// objects built, then woken, then checked, and last the listeners told. Step calls it between
// frames' work; elsewhere LoadScene is the way to ask for a scene.
bool World::LoadSceneNow(std::string_view name) {
  // Asked before anything is torn down, so an unknown name leaves the present scene running.
  if (!SceneExists(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not a known scene");
    return false;
  }
  UnloadScene();
  // After the unload, so the old scene's OnDestroy calls still see their static state and cannot
  // dirty the fresh one.
  RunSceneResets();
  SqliteDb::CheckpointAll();  // the stores' logs go into their files here, not during a frame
  activeScene_ = std::string(name);
  ++sceneLoads_;
  Log::Info("Scene loaded: " + activeScene_);
  if (auto it = SceneBuilders().find(name); it != SceneBuilders().end()) {
    // No build scope is opened for a builder, so components it adds to active objects wake as they
    // are added.
    it->second(*this);
  } else if (const Template* t = Resources::Load(ScenePath(name))) {
    // Only a scene built on a base needs a merged copy of its objects.
    const bool derived = t->data().contains("base");
    // Must live as long as `objs`, which may refer to it.
    const Json merged = derived ? SceneObjects(*t) : Json();
    const Json& objs = derived ? merged : ListedObjects(*t);
    PrefetchContent(objs, false);
    std::vector<GameObject*> roots;
    {
      // One scope around all roots: the first Awake runs when the whole scene exists, so it can
      // find objects listed after its own.
      BuildScope scope(buildDepth_);
      for (const Json& node : objs) {
        if (GameObject* o = BuildTemplate(*this, node, nullptr, t->path(), 0)) roots.push_back(o);
      }
    }
    for (GameObject* r : roots) {
      std::vector<GameObject*> all;
      CollectHierarchy(*r, all);
      for (GameObject* o : all) Awaken(*o);
    }
  }
  CheckBindings();
  PrepareHiddenParts(*this);
  // A copy: a listener may add or remove listeners.
  const auto listeners = sceneLoadedListeners_;
  // At this point the new components have woken but not started; StartPending calls their Start in
  // the next Step. A listener removed by an earlier one in this round is still called, as the loop
  // runs over the copy.
  for (const auto& [id, listener] : listeners) listener(activeScene_);
  return true;
}

int World::AddSceneLoadedListener(SceneLoadedListener listener) {
  // Ids count up and are not reused, so an old id cannot remove a newer listener.
  const int id = nextSceneListenerId_++;
  sceneLoadedListeners_.emplace_back(id, std::move(listener));
  return id;
}

void World::RemoveSceneLoadedListener(int id) {
  std::erase_if(sceneLoadedListeners_, [id](const auto& entry) { return entry.first == id; });
}

void World::WarnOnce(const std::string& text) {
  // insert tells whether the text is new, so a message repeated by many copies of a template shows
  // once in this world.
  if (warned_.insert(text).second) Log::Warning(text);
}

// In scene Fight a template UI/Bar gives "scene Fight, UI/Bar". The scene's own file is not named
// a second time.
std::string World::LoadContext(std::string_view source) const {
  std::string out = activeScene_.empty() ? std::string() : "scene " + activeScene_;
  if (!source.empty() && source != ScenePath(activeScene_)) out += (out.empty() ? "" : ", ") + std::string(source);
  return out.empty() ? "objects made in code" : out;
}

// Looks up the targets of stored event calls and warns of those that cannot be bound. Without a
// root it covers all live objects, persistent ones included.
void World::CheckBindings(GameObject* root, std::string_view source) {
  std::vector<GameObject*> objects;
  if (root) {
    CollectHierarchy(*root, objects);
  } else {
    for (const auto& o : objects_) {
      if (!o->destroyed_) objects.push_back(o.get());
    }
  }
  for (GameObject* o : objects) {
    for (const auto& c : o->components_) {
      if (c->destroyed_) continue;
      for (const FieldInfo& f : c->Type().fields) {
        if (!f.event) continue;
        for (const PersistentCall& call : f.event(*c)->persistentCalls) {
          const std::string problem = CheckPersistentCall(*o, call);
          if (problem.empty()) continue;
          WarnOnce("Unbound call in " + LoadContext(source) + ": object " + ObjectPath(*o) + ", " + c->Type().name +
                   "." + f.name + " -> " + (call.target.empty() ? "." : call.target) +
                   (call.component.empty() ? "" : "." + call.component) + "." + call.method + ": " + problem);
        }
      }
    }
  }
}

void World::UnloadScene() {
  // The systems let go first, while the objects they point to still exist.
  for (System* s : systemOrder_) s->OnSceneUnload();
  // Gathered before the first is destroyed, because OnDestroy handlers may create objects and so
  // grow objects_ during the loop. Children need no entry, as they go with their root.
  std::vector<GameObject*> doomed;
  for (const auto& o : objects_) {
    if (!o->transform().parent() && !o->persistent_ && !o->destroyed_) doomed.push_back(o.get());
  }
  for (GameObject* o : doomed) DestroyNow(*o);
  // Both queues hold plain pointers, which could point to objects freed below.
  toDestroy_.clear();
  componentsToDestroy_.clear();
  // Takes the destroyed components out of the update lists before their memory goes.
  CompactLists();
  PurgeStoppedRoutines();  // their owners are freed below
  // Nothing of the old scene is referenced by the new one, so the memory goes now.
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->destroyed_; }),
                 objects_.end());
}

// ---------------------------------------------------------------- the frame

template <class F> void World::ForEachSystem(F&& f) {
  // By index with the size read anew, so a system added during a phase neither breaks the loop nor
  // misses that phase.
  for (size_t i = 0; i < systemOrder_.size(); ++i) f(*systemOrder_[i]);
}

void World::StartPending() {
  if (!pending_.empty()) {
    for (Component* c : pending_) {
      if (c->destroyed_) continue;
      all_.push_back(c);
      const TypeInfo& t = c->Type();
      // The type tells which calls it implements, so components without an update cost nothing in
      // the frame.
      if (t.hasUpdate) updaters_.push_back(c);
      if (t.hasFixedUpdate) fixedUpdaters_.push_back(c);
      if (t.hasLateUpdate) lateUpdaters_.push_back(c);
      toStart_.push_back(c);
    }
    pending_.clear();
  }
  if (toStart_.empty()) return;
  // Start may create components; those join next frame through pending_.
  size_t kept = 0;
  for (size_t i = 0; i < toStart_.size(); ++i) {
    Component* c = toStart_[i];
    if (c->destroyed_ || c->started_) continue;
    if (c->awoken_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    } else {
      // Not active yet: kept for a later frame, however long that takes. Packing in place works
      // because `kept` is at most i.
      toStart_[kept++] = c;
    }
  }
  toStart_.resize(kept);
}

void World::Step(float frameSeconds) {
  Clock& k = clock;
  ++k.frameCount;
  k.unscaledDeltaTime = frameSeconds;
  k.unscaledTime += frameSeconds;
  // The cap comes before the scale: after a 2 s stall, game time moves on by 1/3 s at timeScale 1
  // and by 1/6 s at 0.5. The unscaled clock above takes the full 2 s.
  k.frameDeltaTime = std::min(frameSeconds, 1.0f / 3.0f) * k.timeScale;
  k.deltaTime = k.frameDeltaTime;
  k.time += k.deltaTime;
  Log::SetClock(k.time);

  ForEachSystem([](System& s) { s.BeginFrame(); });
  StartPending();

  // Step times are the step count times the step length, so rounding errors do not add up. With a
  // step of 0.02 and time going from 0 to 0.05, steps run for 0.02 and 0.04, and 0.06 waits. The
  // 1e-7 admits a step that is due but for rounding.
  while (static_cast<double>(k.fixedSteps + 1) * k.fixedDeltaTime <= k.time + 1e-7) {
    ++k.fixedSteps;
    k.fixedTime = static_cast<double>(k.fixedSteps) * k.fixedDeltaTime;
    k.inFixedStep = true;
    // FixedUpdate code reads the same deltaTime as Update, so it holds the step's length during
    // the step and the frame's again after it.
    k.deltaTime = k.fixedDeltaTime;
    for (size_t i = 0; i < fixedUpdaters_.size(); ++i) {
      Component* c = fixedUpdaters_[i];
      // Tested at the moment of the call, since a component earlier in the list may have disabled
      // this one.
      if (c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) c->FixedUpdate();
    }
    ForEachSystem([](System& s) { s.PhysicsStep(); });
    RunRoutines(true);
    k.inFixedStep = false;
    k.deltaTime = k.frameDeltaTime;
  }

  for (size_t i = 0; i < updaters_.size(); ++i) {
    Component* c = updaters_[i];
    if (c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) c->Update();
  }
  // Delayed calls and routines come after Update and before the animation, so LateUpdate sees the
  // results of all of them.
  RunInvokes();
  RunRoutines(false);
  ForEachSystem([](System& s) { s.AnimationUpdate(); });
  for (size_t i = 0; i < lateUpdaters_.size(); ++i) {
    Component* c = lateUpdaters_[i];
    if (c->started_ && !c->destroyed_ && c->isActiveAndEnabled()) c->LateUpdate();
  }
  ForEachSystem([](System& s) { s.EndFrame(); });
  Http::Update();  // replies of requests started by any component, polled by their owners

  // Destruction waits until here, so component pointers in the lists stay valid through the
  // frame's loops.
  FlushDestroyed();
  if (sceneLoadPending_) {
    // Cleared before the load, so a LoadScene call made while the new scene wakes is kept for the
    // next frame.
    sceneLoadPending_ = false;
    // A copy, because LoadSceneNow holds a view of the name and such a call would overwrite
    // pendingScene_ under it.
    const std::string next = pendingScene_;
    LoadSceneNow(next);
  }
}

void World::SendApplicationPause(bool paused) {
  // Components added since the last StartPending are not in all_ yet and are not told.
  for (size_t i = 0; i < all_.size(); ++i) {
    if (!all_[i]->destroyed_ && all_[i]->isActiveAndEnabled()) all_[i]->OnApplicationPause(paused);
  }
}

void World::SendApplicationFocus(bool focused) {
  for (size_t i = 0; i < all_.size(); ++i) {
    if (!all_[i]->destroyed_ && all_[i]->isActiveAndEnabled()) all_[i]->OnApplicationFocus(focused);
  }
}

void World::SendApplicationQuit() {
  for (size_t i = 0; i < all_.size(); ++i) {
    if (!all_[i]->destroyed_ && all_[i]->isActiveAndEnabled()) all_[i]->OnApplicationQuit();
  }
}

// Ends a hierarchy in two rounds: first OnDisable for all its components, then OnDestroy, so each
// OnDisable runs while no part of the hierarchy has had its OnDestroy from here.
void World::DestroyNow(GameObject& root) {
  if (root.destroyed_) return;
  std::vector<GameObject*> all;
  CollectHierarchy(root, all);
  for (GameObject* o : all) {
    for (auto& c : o->components_) {
      if (c->destroyed_) continue;
      // On an inactive object OnDisable has already run when it was hidden.
      if (o->activeInHierarchy()) DisableComponent(*c);
    }
  }
  for (GameObject* o : all) {
    for (auto& c : o->components_) {
      if (c->destroyed_) continue;
      if (c->awoken_) c->OnDestroy();
      // An empty name stands for all routines of the component, and likewise for its delayed calls
      // below.
      StopRoutines(*c, {});
      CancelInvoke(*c, {});
      c->destroyed_ = true;
    }
    o->destroyed_ = true;
  }
  if (Transform* p = root.transform().parent()) {
    auto& siblings = p->children_;
    // The parent lives on, so it must forget the child; links inside the destroyed hierarchy are
    // left as they are.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &root.transform()), siblings.end());
    root.transform().parent_ = nullptr;
  }
  listsDirty_ = true;
}

void World::FlushDestroyed() {
  if (!componentsToDestroy_.empty()) {
    // Moved out first: an OnDestroy below may ask for more components to be destroyed, and those
    // wait for the next flush.
    auto list = std::move(componentsToDestroy_);
    componentsToDestroy_.clear();
    for (Component* c : list) {
      if (c->destroyed_) continue;
      if (c->owner_->activeInHierarchy()) DisableComponent(*c);
      if (c->awoken_) c->OnDestroy();
      StopRoutines(*c, {});
      CancelInvoke(*c, {});
      c->destroyed_ = true;
      listsDirty_ = true;
    }
  }
  if (!toDestroy_.empty()) {
    // The due objects are taken out before any is destroyed, since OnDestroy may add requests to
    // toDestroy_ and move its storage.
    std::vector<GameObject*> now;
    size_t kept = 0;
    for (auto& [o, due] : toDestroy_) {
      if (due <= clock.time + 1e-9) {
        now.push_back(o);
      } else {
        toDestroy_[kept++] = {o, due};
      }
    }
    toDestroy_.resize(kept);
    for (GameObject* o : now) DestroyNow(*o);
  }
  if (listsDirty_) CompactLists();
}

void World::CompactLists() {
  auto dead = [](Component* c) { return c->destroyed_; };
  for (auto* list : {&all_, &pending_, &updaters_, &fixedUpdaters_, &lateUpdaters_, &toStart_}) {
    // remove_if keeps the order of the rest, so components go on being updated in the order they
    // were added.
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
  }
  listsDirty_ = false;
  // Destroyed objects stay allocated until the scene unloads, so a stale pointer held by a
  // component still reads a valid, destroyed object instead of freed memory.
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& owner, std::string_view name, Routine routine) {
  if (!routine.valid()) return {};
  if (owner.destroyed_ || !owner.owner_->activeInHierarchy()) {
    Log::Warning("Routine " + std::string(name) + " couldn't be started: " + owner.owner_->name + " is inactive");
    return {};
  }
  std::unique_ptr<RoutineEntry> e;
  if (spareRoutines_.empty()) {
    e = std::make_unique<RoutineEntry>();
    e->name.reserve(47);  // room for the longer routine names, so a reused entry seldom grows
  } else {
    // Taken from the entries PurgeStoppedRoutines put aside, which saves an allocation; its fields
    // are set anew below.
    e = std::move(spareRoutines_.back());
    spareRoutines_.pop_back();
  }
  e->id = nextRoutineId_++;
  e->owner = &owner;
  e->name.assign(name);  // keeps the spare entry's room
  e->stopped = e->running = false;
  e->root = e->current = routine.Release();
  e->root.promise().entry = e.get();
  RoutineEntry* raw = e.get();
  // Listed before its first run, so a routine that stops itself by name in that run is found.
  // `raw` stays good, as the list holds pointers.
  routines_.push_back(std::move(e));
  const RoutineHandle handle{raw->id};
  // Runs in the caller up to the first wait. A routine that ends without waiting is marked and
  // swept by a later purge.
  if (!ResumeEntry(*raw)) raw->stopped = true;
  return handle;
}

// Runs the innermost routine until it waits for something other than a child, then returns true;
// false means the whole entry is finished or stopped. Children start and parents go on within the
// same call, so nesting routines costs no extra frames.
bool World::ResumeEntry(RoutineEntry& e) {
  while (true) {
    Routine::Handle h = e.current;
    // Tells PurgeStoppedRoutines that this frame is executing and must not be destroyed, even if
    // the routine stops itself.
    e.running = true;
    h.resume();
    e.running = false;
    // Stopped from within: the frames are left for the purge to free, and `h` is not looked at
    // again.
    if (e.stopped) return false;
    if (h.done()) {
      Routine::Handle parent = h.promise().parent;
      h.destroy();
      // The finished child's frame is gone, so the parent becomes the innermost routine; with no
      // parent the entry has nothing left to free.
      e.current = parent;
      if (!parent) {
        e.root = {};
        return false;
      }
      // The parent was waiting for this child. Clearing that lets the next turn resume it with no
      // pointer to the destroyed frame.
      parent.promise().wait = WaitKind::None;
      parent.promise().child = {};
      continue;
    }
    if (h.promise().wait == WaitKind::Child) {
      e.current = h.promise().child;
      continue;
    }
    return true;
  }
}

void World::RunRoutines(bool fixedPhase) {
  const Clock& k = clock;
  bool anyStopped = false;
  // By index, because a resumed routine may start others and grow the list. Those are visited in
  // this same pass, and the frame test below holds their timed waits until a later frame.
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry* e = routines_[i].get();
    if (e->stopped) {
      anyStopped = true;
      continue;
    }
    auto& p = e->current.promise();
    bool ready = false;
    switch (p.wait) {
      // Here `until` holds a step count, not a time: a wait with 5 in it goes on when the count
      // reaches 6.
      case WaitKind::FixedStep: ready = fixedPhase && k.fixedSteps > static_cast<long>(p.until); break;
      // The frame test makes even a wait of 0 seconds last until the next frame; the 1e-7 forgives
      // rounding when the time is just reached.
      case WaitKind::Seconds: ready = !fixedPhase && k.frameCount > p.suspendFrame && k.time + 1e-7 >= p.until; break;
      case WaitKind::RealSeconds:
        ready = !fixedPhase && k.frameCount > p.suspendFrame && k.unscaledTime + 1e-7 >= p.until;
        break;
      case WaitKind::NextFrame: ready = !fixedPhase && k.frameCount > p.suspendFrame; break;
      // Polled once a pass without the frame test, so a condition that already holds can resume in
      // the same frame. An empty condition counts as met.
      case WaitKind::Until: ready = !fixedPhase && (!p.condition || p.condition()); break;
      case WaitKind::None: ready = !fixedPhase; break;
      // Not expected for `current`, since ResumeEntry goes down into a child before it returns.
      case WaitKind::Child: break;
    }
    if (!ready) continue;
    if (!ResumeEntry(*e)) {
      e->stopped = true;
      anyStopped = true;
    }
  }
  // After the loop, as the purge shifts entries and would upset the index.
  if (anyStopped) PurgeStoppedRoutines();
}

void World::PurgeStoppedRoutines() {
  size_t kept = 0;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry* e = routines_[i].get();
    // A stopped routine that is still executing stays in the list and is swept by a later purge.
    if (e->stopped && !e->running) {
      for (Routine::Handle h = e->current; h;) {
        Routine::Handle parent = h.promise().parent;
        h.destroy();
        h = parent;
      }
      // Up to 64 entries are kept with their name's storage; further ones are freed as their slots
      // are overwritten or cut off.
      if (spareRoutines_.size() < kSpareRoutines) {
        e->owner = nullptr;
        e->root = e->current = {};
        spareRoutines_.push_back(std::move(routines_[i]));
      }
      continue;
    }
    routines_[kept++] = std::move(routines_[i]);
  }
  routines_.resize(kept);
}

void World::StopRoutine(RoutineHandle handle) {
  for (auto& e : routines_) {
    // Just a mark: the routine is not resumed again, and its frames are freed by the next purge
    // that finds it not running.
    if (e->id == handle.id) e->stopped = true;
  }
}

void World::StopRoutines(Component& owner, std::string_view name) {
  for (auto& e : routines_) {
    if (e->owner == &owner && (name.empty() || e->name == name)) e->stopped = true;
  }
}

void World::StopRoutinesOfObject(GameObject& o) {
  for (auto& e : routines_) {
    // A stopped entry may outlive its owner until the next compaction (a scene unload frees the
    // owners at once), so only live entries are looked at.
    if (!e->stopped && e->owner->owner_ == &o) e->stopped = true;
  }
}

bool World::IsRoutineRunning(const Component& owner, std::string_view name) const {
  for (const auto& e : routines_) {
    if (!e->stopped && e->owner == &owner && e->name == name) return true;
  }
  return false;
}

size_t World::RoutineCount() const {
  size_t n = 0;
  for (const auto& e : routines_) n += e->stopped ? 0 : 1;
  return n;
}

// ---------------------------------------------------------------- delayed calls

void World::Invoke(Component& owner, std::string_view method, float delay, float repeatRate) {
  // Checked now, so a misspelt name is reported where the call is made and not when it falls due.
  if (!owner.Type().FindMethod(method)) {
    Log::Warning("Invoke: " + owner.Type().name + " has no operation " + std::string(method));
    return;
  }
  // A negative delay counts as 0. A repeat rate of 0 or less means the call happens once.
  invocations_.push_back({&owner, std::string(method), clock.time + std::max(0.0f, delay), repeatRate});
}

void World::CancelInvoke(Component& owner, std::string_view method) {
  for (auto& inv : invocations_) {
    // Marked, not erased, because the cancelling may come from a method that RunInvokes is calling
    // in its loop.
    if (inv.owner == &owner && (method.empty() || inv.method == method)) inv.cancelled = true;
  }
}

bool World::IsInvoking(const Component& owner, std::string_view method) const {
  for (const auto& inv : invocations_) {
    if (!inv.cancelled && inv.owner == &owner && inv.method == method) return true;
  }
  return false;
}

void World::RunInvokes() {
  if (invocations_.empty()) return;
  // The count is fixed first, so a call added by one of these methods waits for the next frame
  // even with a delay of 0.
  const size_t n = invocations_.size();
  for (size_t i = 0; i < n; ++i) {
    if (invocations_[i].cancelled || invocations_[i].due > clock.time + 1e-7) continue;
    Component* owner = invocations_[i].owner;
    // Copied out, because the method may add delayed calls and move the storage of the list.
    const std::string method = invocations_[i].method;
    if (invocations_[i].repeat > 0.0f) {
      // Counted from the due time, not from now, so the rhythm does not drift. With a repeat of
      // 0.1, a call due at 1.0 and run at 1.03 is next due at 1.1. An entry runs at most once a
      // frame. Both branches come before the call, so a method that cancels itself stays
      // cancelled.
      invocations_[i].due += invocations_[i].repeat;
    } else {
      invocations_[i].cancelled = true;
    }
    if (!owner->destroyed_) owner->Call(method);
  }
  invocations_.erase(std::remove_if(invocations_.begin(), invocations_.end(), [](const Invocation& v) { return v.cancelled; }),
                     invocations_.end());
}

}  // namespace eng
