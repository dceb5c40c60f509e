#pragma once
// The table of component types a scene file may name, and of each type's authored fields: one
// declaration per field, which the scene loader reads a file's values through, the scene dump
// writes them back through and the schema lists. A field added to a component and declared here
// is at once loadable, dumped and checked; one not declared is not authored (the game sets it).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/Json.h"
#include "platform/ui/PointerEvents.h"

// What kind of value a field holds, which decides how a file writes it:
// Bool true/false, Int and Enum a whole number (an Enum also by its name), Float a number,
// String a string, Vector2/Vector3 [x, y(, z)], Color [r, g, b, a] (alpha may be left out),
// Curve [[time, value, inTangent, outTangent], ...], Ref the path of an object (from the file's
// root; "." is the root itself), Event a list of actions ("tap", or "path:Type.Method"),
// Strings a list of strings (a dropdown's options), Template the path of a scene file whose tree
// the component spawns ("ui/templates/Coin.json").
enum class FieldKind {
    Bool,
    Int,
    Enum,
    Float,
    String,
    Vector2,
    Vector3,
    Color,
    Curve,
    Ref,
    Event,
    Strings,
    Template
};

// A field's value once read from a file: the path for a Ref or a Template, the actions for an
// Event (and the strings of a Strings field).
using FieldValue = std::variant<bool, int64_t, float, std::string, Vector2, Vector3, Color,
                                AnimationCurve, std::vector<std::string>>;

struct FieldDecl {
    std::string name;
    FieldKind kind = FieldKind::Int;
    std::vector<std::string> enumNames;     // Enum: the name of each value from 0
    std::type_index target = typeid(void);  // Ref: the component type (or SceneObject) it holds

    // Plain values (every kind but Ref and Event).
    std::function<void(Component&, const FieldValue&)> set;
    std::function<FieldValue(const Component&)> get;
    // Ref: the object pointed at and the component of the target type on it (null for a
    // SceneObject field); and what it points at now, for the dump.
    std::function<void(Component&, SceneObject*, Component*)> setRef;
    std::function<const SceneObject*(const Component&)> getRef;
    // Ref to a component: the one of the target type on an object, or null.
    std::function<Component*(SceneObject&)> findTarget;
    // Event: adds one listener; counts them for the dump.
    std::function<void(Component&, std::function<void()>)> addListener;
    std::function<size_t(const Component&)> listenerCount;
    // Template: sets the recipe the loader made from the file; reads the one the component holds.
    std::function<void(Component&, Template)> setTemplate;
    std::function<const Template&(const Component&)> getTemplate;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(SceneObject&)> add;
    std::function<Component*(const SceneObject&)> find;  // the first of this type on the object
    std::vector<FieldDecl> fields;
    // Sets the plain values a file gives in one go, when the type has a better way than one
    // setter a field in the table's order (a rectangle laid out once); null: field by field.
    using Values = std::vector<std::pair<const FieldDecl*, const FieldValue*>>;
    std::function<void(Component&, const Values&)> setAll;
    // Methods an Event may call, by name.
    std::map<std::string, std::function<void(Component&)>, std::less<>> methods;

    const FieldDecl* Field(std::string_view fieldName) const;
};

class ComponentRegistry {
  public:
    template <class T>
    class Builder;

    // Declares a component type; its fields follow on the returned builder. Declaring a type
    // again adds to the fields it has.
    template <class T>
    Builder<T> Add(std::string name);

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    // The registered name of a type ("SceneObject" for objects), or "" for one not registered.
    std::string NameOf(std::type_index type) const;
    const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }

    // Actions an Event may name on their own, without an object ("tap": the buttons' sound).
    void AddAction(std::string name, std::function<void()> action);
    const std::function<void()>* Action(std::string_view name) const;

    // Every type with its fields, kinds, enum names and reference targets, as JSON.
    Json Schema() const;

    // Reads a file's value for a field of the given declaration; false with `error` set when it
    // has the wrong shape ("expected [x, y]").
    static bool Read(const FieldDecl& field, const Json& value, FieldValue& out,
                     std::string& error);
    // The JSON a file writes for a value (floats in their shortest form: 0.36, not
    // 0.36000001430511475).
    static Json Write(const FieldDecl& field, const FieldValue& value);
    static Json Number(float v);

  private:
    ComponentType& AddType(std::string name, std::type_index type);
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::map<std::string, std::function<void()>, std::less<>> actions_;
};

namespace RegistryDetail {
template <class M>
struct RefTarget {};
template <class U>
struct RefTarget<Ref<U>> {
    using type = U;
};

// A UiEvent of any arguments, whose listeners from a file take none of them.
template <class M>
struct IsEvent : std::false_type {};
template <class... Args>
struct IsEvent<UiEvent<Args...>> : std::true_type {
    static std::function<void(Args...)> Wrap(std::function<void()> fn) {
        return [fn = std::move(fn)](Args...) { fn(); };
    }
};

template <class V>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<V, bool>)
        return FieldKind::Bool;
    else if constexpr (std::is_enum_v<V>)
        return FieldKind::Enum;
    else if constexpr (std::is_integral_v<V>)
        return FieldKind::Int;
    else if constexpr (std::is_same_v<V, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<V, std::string>)
        return FieldKind::String;
    else if constexpr (std::is_same_v<V, Vector2>)
        return FieldKind::Vector2;
    else if constexpr (std::is_same_v<V, Vector3>)
        return FieldKind::Vector3;
    else if constexpr (std::is_same_v<V, Color>)
        return FieldKind::Color;
    else if constexpr (std::is_same_v<V, AnimationCurve>)
        return FieldKind::Curve;
    else if constexpr (std::is_same_v<V, std::vector<std::string>>)
        return FieldKind::Strings;
    else
        static_assert(sizeof(V) == 0, "a field of a kind scene files cannot hold");
}

template <class V>
FieldValue ToValue(const V& v) {
    if constexpr (std::is_enum_v<V> || (std::is_integral_v<V> && !std::is_same_v<V, bool>))
        return static_cast<int64_t>(v);
    else
        return v;
}

template <class V>
V FromValue(const FieldValue& value) {
    if constexpr (std::is_enum_v<V> || (std::is_integral_v<V> && !std::is_same_v<V, bool>))
        return static_cast<V>(std::get<int64_t>(value));
    else
        return std::get<V>(value);
}
}  // namespace RegistryDetail

template <class T>
class ComponentRegistry::Builder {
  public:
    explicit Builder(ComponentType& type) : type_(type) {}

    // A data member: a plain value, a Ref to an object or a component, a UiEvent<> or a Template.
    template <class M>
    Builder& Field(std::string name, M T::*member, std::vector<std::string> enumNames = {}) {
        FieldDecl f;
        f.name = std::move(name);
        if constexpr (requires { typename RegistryDetail::RefTarget<M>::type; }) {
            using U = typename RegistryDetail::RefTarget<M>::type;
            f.kind = FieldKind::Ref;
            f.target = typeid(U);
            if constexpr (!std::is_same_v<U, SceneObject>)
                f.findTarget = [](SceneObject& o) -> Component* { return o.GetComponent<U>(); };
            f.setRef = [member](Component& c, SceneObject* obj, Component* comp) {
                if constexpr (std::is_same_v<U, SceneObject>) {
                    static_cast<T&>(c).*member = obj;
                    (void)comp;
                } else {
                    static_cast<T&>(c).*member = dynamic_cast<U*>(comp);
                    (void)obj;
                }
            };
            f.getRef = [member](const Component& c) -> const SceneObject* {
                U* u = (static_cast<const T&>(c).*member).get();
                if constexpr (std::is_same_v<U, SceneObject>)
                    return u;
                else
                    return u ? &u->gameObject() : nullptr;
            };
        } else if constexpr (std::is_same_v<M, Template>) {
            f.kind = FieldKind::Template;
            f.setTemplate = [member](Component& c, Template t) {
                static_cast<T&>(c).*member = std::move(t);
            };
            f.getTemplate = [member](const Component& c) -> const Template& {
                return static_cast<const T&>(c).*member;
            };
        } else if constexpr (RegistryDetail::IsEvent<M>::value) {
            f.kind = FieldKind::Event;
            f.addListener = [member](Component& c, std::function<void()> fn) {
                (static_cast<T&>(c).*member)
                    .AddListener(RegistryDetail::IsEvent<M>::Wrap(std::move(fn)));
            };
            f.listenerCount = [member](const Component& c) {
                return (static_cast<const T&>(c).*member).listenerCount();
            };
        } else {
            f.kind = RegistryDetail::KindOf<M>();
            f.enumNames = std::move(enumNames);
            f.set = [member](Component& c, const FieldValue& v) {
                static_cast<T&>(c).*member = RegistryDetail::FromValue<M>(v);
            };
            f.get = [member](const Component& c) {
                return RegistryDetail::ToValue<M>(static_cast<const T&>(c).*member);
            };
        }
        type_.fields.push_back(std::move(f));
        return *this;
    }

    // A value behind a getter and a setter (a rectangle's anchors, an image's fill).
    template <class V>
    Builder& Property(std::string name, V (T::*getter)() const, void (T::*setter)(V),
                      std::vector<std::string> enumNames = {}) {
        FieldDecl f;
        f.name = std::move(name);
        f.kind = RegistryDetail::KindOf<V>();
        f.enumNames = std::move(enumNames);
        f.set = [setter](Component& c, const FieldValue& v) {
            (static_cast<T&>(c).*setter)(RegistryDetail::FromValue<V>(v));
        };
        f.get = [getter](const Component& c) {
            return RegistryDetail::ToValue<V>((static_cast<const T&>(c).*getter)());
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    // A value read and written by functions of the component (a dropdown's option texts).
    template <class V>
    Builder& Value(std::string name, std::function<V(const T&)> getter,
                   std::function<void(T&, const V&)> setter) {
        FieldDecl f;
        f.name = std::move(name);
        f.kind = RegistryDetail::KindOf<V>();
        f.set = [setter](Component& c, const FieldValue& v) {
            setter(static_cast<T&>(c), RegistryDetail::FromValue<V>(v));
        };
        f.get = [getter](const Component& c) {
            return RegistryDetail::ToValue<V>(getter(static_cast<const T&>(c)));
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    // How a file's plain values are set together (ComponentType::setAll); it must leave the
    // component as setting them one by one in the table's order would.
    Builder& SetAll(std::function<void(T&, const ComponentType::Values&)> setAll) {
        type_.setAll = [setAll = std::move(setAll)](Component& c, const ComponentType::Values& v) {
            setAll(static_cast<T&>(c), v);
        };
        return *this;
    }

    // A method without arguments an Event may call ("loseMenu:LoseController.Revive").
    Builder& Method(std::string name, void (T::*method)()) {
        type_.methods[std::move(name)] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        return *this;
    }

    // A call under a name of its own, for a method that takes an argument the name fixes
    // ("HomeController.OpenHairShop" for OpenShop("hair")): a file's actions take none.
    Builder& Method(std::string name, std::function<void(T&)> call) {
        type_.methods[std::move(name)] = [call = std::move(call)](Component& c) {
            call(static_cast<T&>(c));
        };
        return *this;
    }

  private:
    ComponentType& type_;
};

template <class T>
ComponentRegistry::Builder<T> ComponentRegistry::Add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    ComponentType& type = AddType(std::move(name), typeid(T));
    type.add = [](SceneObject& obj) -> Component* { return obj.AddComponent<T>(); };
    type.find = [](const SceneObject& obj) -> Component* { return obj.GetComponent<T>(); };
    return Builder<T>(type);
}
