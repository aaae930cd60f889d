#pragma once
// Component types by name: how to create one, how its public fields read from template data,
// and which of its operations can be called by name (animation events, buttons, Invoke).
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Message.h"

namespace eng {

class Component;
class GameObject;
using Json = nlohmann::json;

// Resolves object paths written in template data ("Hips/Spine/Head") once the hierarchy exists.
class RefResolver {
 public:
  explicit RefResolver(GameObject* root) : root_(root) {}
  GameObject* Resolve(std::string_view path) const;
  // Maps an object of the source hierarchy to its copy when cloning; identity otherwise.
  std::function<GameObject*(GameObject*)> remap;
  std::function<Component*(Component*)> remapComponent;

 private:
  GameObject* root_;
};

// An authored reference that found nothing: the path, and what was missing at its end.
struct RefMiss {
  std::string path;
  std::string missing;  // "no object", or "no <Type> component"
};

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&)> read;  // value fields
  // Value fields back out, in the form `read` takes (enumerations as numbers); empty for types with
  // no JSON form. Pointers to named assets give the name.
  std::function<void(const Component&, Json&)> write;
  // Object and component references; false (and `miss` filled) when a non-empty path finds nothing.
  std::function<bool(Component&, const Json&, const RefResolver&, RefMiss&)> readRef;
  std::function<void(Component&, const RefResolver&)> remap;  // references after a clone
  std::function<const EventBase*(const Component&)> event;    // widget events, for checking their bindings
};

struct MethodInfo {
  std::string name;
  std::function<void(Component&, const MessageArg&)> call;
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;  // empty when not copyable
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<const TypeInfo*> bases;  // registered base types, for lookups by base name
  // Which per-frame hooks the type overrides; the world only calls those.
  bool hasUpdate = true, hasFixedUpdate = true, hasLateUpdate = true;

  const MethodInfo* FindMethod(std::string_view method) const;
  const FieldInfo* FindField(std::string_view field) const;
  bool IsA(const TypeInfo& other) const;
};

namespace TypeRegistry {
void Add(TypeInfo* info);
const TypeInfo* Find(std::string_view name);
std::vector<const TypeInfo*> All();
}  // namespace TypeRegistry

// JSON conversions of the engine's value types: [x, y, z], [x, y, z, w] or {"x":..}, colours [r, g, b, a].
void from_json(const Json& j, Vec3& v);
void to_json(Json& j, const Vec3& v);
void from_json(const Json& j, Quat& q);  // [x, y, z] as Euler degrees, or [x, y, z, w]
void from_json(const Json& j, Color& c);
void to_json(Json& j, const Color& c);

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class P>
constexpr bool IsRefPtr =
    std::is_pointer_v<P> && (std::is_base_of_v<Component, std::remove_pointer_t<P>> ||
                             std::is_same_v<GameObject, std::remove_pointer_t<P>>);

template <class M> struct IsRefVector : std::false_type {};
template <class P, class A> struct IsRefVector<std::vector<P, A>> : std::bool_constant<IsRefPtr<P>> {};

template <class P>
bool ResolveRef(const Json& j, const RefResolver& r, P& out, RefMiss& miss);
template <class P> P RemapRef(P p, const RefResolver& r);

template <class M>
void WriteValue(Json& j, const M& v) {
  if constexpr (std::is_enum_v<M>) {
    j = static_cast<std::underlying_type_t<M>>(v);
  } else if constexpr (std::is_pointer_v<M>) {
    j = v ? Json(v->name) : Json();
  } else {
    j = v;
  }
}

template <class M>
constexpr bool IsWritable = [] {
  if constexpr (std::is_enum_v<M>) {
    return true;
  } else if constexpr (std::is_pointer_v<M>) {
    return requires(M p) { Json(p->name); };
  } else {
    return requires(Json & j, const M& v) { j = v; };
  }
}();
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& Field(const char* name, M T::*member) {
    FieldInfo f;
    f.name = name;
    if constexpr (detail::IsRefPtr<M>) {
      f.readRef = [member](Component& c, const Json& j, const RefResolver& r, RefMiss& miss) {
        return detail::ResolveRef<M>(j, r, static_cast<T&>(c).*member, miss);
      };
      f.remap = [member](Component& c, const RefResolver& r) {
        auto& p = static_cast<T&>(c).*member;
        p = detail::RemapRef<M>(p, r);
      };
    } else if constexpr (detail::IsRefVector<M>::value) {
      using P = typename M::value_type;
      f.readRef = [member](Component& c, const Json& j, const RefResolver& r, RefMiss& miss) {
        auto& v = static_cast<T&>(c).*member;
        v.clear();
        bool all = true;
        for (const Json& e : j) {
          P p = nullptr;
          all = detail::ResolveRef<P>(e, r, p, miss) && all;
          v.push_back(p);
        }
        return all;
      };
      f.remap = [member](Component& c, const RefResolver& r) {
        for (auto& p : static_cast<T&>(c).*member) p = detail::RemapRef<P>(p, r);
      };
    } else if constexpr (std::is_enum_v<M>) {
      f.read = [member](Component& c, const Json& j) {
        static_cast<T&>(c).*member = static_cast<M>(j.get<int>());
      };
      f.write = [member](const Component& c, Json& j) { detail::WriteValue(j, static_cast<const T&>(c).*member); };
    } else {
      f.read = [member](Component& c, const Json& j) { j.get_to(static_cast<T&>(c).*member); };
      if constexpr (std::is_base_of_v<EventBase, M>) {
        f.event = [member](const Component& c) -> const EventBase* { return &(static_cast<const T&>(c).*member); };
      } else if constexpr (detail::IsWritable<M>) {
        f.write = [member](const Component& c, Json& j) { detail::WriteValue(j, static_cast<const T&>(c).*member); };
      }
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class R>
  TypeBuilder& Method(const char* name, R (T::*fn)()) {
    info_.methods.push_back({name, [fn](Component& c, const MessageArg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }

  template <class R, class A>
  TypeBuilder& Method(const char* name, R (T::*fn)(A)) {
    using Arg = std::decay_t<A>;
    info_.methods.push_back({name, [fn](Component& c, const MessageArg& arg) {
                               T& self = static_cast<T&>(c);
                               if constexpr (std::is_same_v<Arg, int>) {
                                 (self.*fn)(arg.kind == MessageArg::Kind::Float ? static_cast<int>(arg.f) : arg.i);
                               } else if constexpr (std::is_same_v<Arg, bool>) {
                                 (self.*fn)(arg.i != 0);
                               } else if constexpr (std::is_same_v<Arg, float>) {
                                 (self.*fn)(arg.kind == MessageArg::Kind::Int ? static_cast<float>(arg.i) : arg.f);
                               } else if constexpr (std::is_same_v<Arg, std::string>) {
                                 (self.*fn)(arg.s);
                               } else {
                                 static_assert(sizeof(Arg) == 0, "unsupported argument type");
                               }
                             }});
    return *this;
  }

  // Declares a registered base class, so its fields and operations apply to this type too.
  template <class B>
  TypeBuilder& Base() {
    const TypeInfo& b = B::StaticType();
    info_.bases.push_back(&b);
    for (const FieldInfo& f : b.fields) info_.fields.push_back(f);
    for (const MethodInfo& m : b.methods) info_.methods.push_back(m);
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
const TypeInfo& RegisterType(const char* name, void (*describe)(TypeBuilder<T>&));

}  // namespace eng

// In a component's class body: gives it its type information. Leaves the access at public.
#define MMA_COMPONENT(T)                                               \
 public:                                                               \
  static const ::eng::TypeInfo& StaticType();                          \
  const ::eng::TypeInfo& Type() const override { return StaticType(); }

// In the component's source file, followed by a body that describes fields and operations:
//   MMA_REGISTER_COMPONENT(HealthScript) { b.Field("Life", &HealthScript::Life); }
#define MMA_REGISTER_COMPONENT(T)                                                                    \
  static void mma_describe_##T(::eng::TypeBuilder<T>& b);                                            \
  const ::eng::TypeInfo& T::StaticType() {                                                           \
    static const ::eng::TypeInfo& info = ::eng::RegisterType<T>(#T, &mma_describe_##T);              \
    return info;                                                                                     \
  }                                                                                                  \
  [[maybe_unused]] static const bool mma_registered_##T = (T::StaticType(), true);                   \
  static void mma_describe_##T([[maybe_unused]] ::eng::TypeBuilder<T>& b)
