/*
 * Keeps the table of component types by name, resolves authored object paths against a root, and
 * converts vectors, rotations and colours to and from JSON. Registration stores pointers, so each
 * TypeInfo must outlive its use through the table.
 */
#include "platform/TypeRegistry.h"

#include <map>

#include "platform/GameObject.h"

namespace eng {

namespace {
// Built on first use, so types that register during static initialisation find it ready whatever
// the order of source files. std::less<> allows lookup by string_view without building a string.
std::map<std::string, TypeInfo*, std::less<>>& Types() {
  static std::map<std::string, TypeInfo*, std::less<>> types;
  return types;
}
}  // namespace

GameObject* RefResolver::Resolve(std::string_view path) const {
  if (path.empty() || !root_) return nullptr;
  if (path == ".") return root_;
  if (Transform* t = root_->transform().Find(path)) return t->gameObject();
  // A bare name anywhere below the root, as authored data often names bones directly.
  if (path.find('/') == std::string_view::npos) return FindDeepChild(*root_, path);
  return nullptr;
}

// The first match wins, so an operation described before Base() hides the inherited one of that
// name.
const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const MethodInfo& m : methods) {
    if (m.name == method) return &m;
  }
  return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const FieldInfo& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  if (this == &other) return true;
  for (const TypeInfo* b : bases) {
    if (b->IsA(other)) return true;
  }
  return false;
}

namespace TypeRegistry {
// A second type of the same name replaces the first.
void Add(TypeInfo* info) { Types()[info->name] = info; }
const TypeInfo* Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}
std::vector<const TypeInfo*> All() {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : Types()) out.push_back(t);
  return out;
}
}  // namespace TypeRegistry

// Any other shape, such as a two-element array, leaves v as it was.
void from_json(const Json& j, Vec3& v) {
  if (j.is_array() && j.size() >= 3) {
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  } else if (j.is_object()) {
    v = {j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f)};
  }
}
void to_json(Json& j, const Vec3& v) { j = Json::array({v.x, v.y, v.z}); }

void from_json(const Json& j, Quat& q) {
  if (j.is_array() && j.size() == 4) {
    q = Quat{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()}.Normalized();
  } else {
    // Three angles or an object: {"y": 90} is a 90 degree turn about y.
    Vec3 e;
    from_json(j, e);
    q = Quat::Euler(e);
  }
}

void from_json(const Json& j, Color& c) {
  if (j.is_array() && j.size() >= 3) {
    // Without a fourth number the colour is opaque.
    c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
  } else if (j.is_object()) {
    c = {j.value("r", 1.0f), j.value("g", 1.0f), j.value("b", 1.0f), j.value("a", 1.0f)};
  }
}
void to_json(Json& j, const Color& c) { j = Json::array({c.r, c.g, c.b, c.a}); }

}  // namespace eng
